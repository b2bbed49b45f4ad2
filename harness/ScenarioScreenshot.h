#pragma once

#include <filesystem>
#include <string>

namespace m3 {

class Runtime;

// Draws the scene a scripted run has reached into a PNG, offscreen, as the window would show it on
// a 540 x 960 phone: one more frame runs so that every panel stands in the pose its flags ask
// for. False with the reason when there is no window backend or the file cannot be written.
bool WriteScenarioScreenshot(Runtime& runtime, const std::filesystem::path& file,
                             std::string& error);

}  // namespace m3
