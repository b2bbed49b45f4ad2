#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace m3 {

class Runtime;
class SdlBackend;
struct WindowOptions;

// Draws the scene a scripted run has reached into a PNG, offscreen, as the window would show it on
// a 540 x 960 phone: one more frame runs so that every panel stands in the pose its flags ask
// for. False with the reason when there is no window backend or the file cannot be written.
bool WriteScenarioScreenshot(Runtime& runtime, const std::filesystem::path& file,
                             std::string& error);

#if MATCH3_HAS_WINDOW
// The backend such a picture is drawn with, at `window`'s size, the camera fitted to it and the
// panels posed: null with the reason when there is no window backend.
std::unique_ptr<SdlBackend> OpenScenarioPicture(Runtime& runtime, const WindowOptions& window,
                                                std::string& error);
#endif

}  // namespace m3
