#pragma once

#include <string>
#include <vector>

namespace m3 {

// Requests the game makes of the device. The headless backend records them; the window backend
// carries them out.
class SystemRequests {
 public:
  virtual ~SystemRequests() = default;
  virtual void OpenLink(const std::string& url) { openedLinks.push_back(url); }
  virtual void Quit() { quitRequested = true; }
  virtual void SaveScreenshot(const std::string& file) { screenshots.push_back(file); }
  // Asks for memory no longer in use to be given back; nothing to do on this platform.
  virtual void ReclaimMemory() { ++reclaimRequests; }

  std::vector<std::string> openedLinks;
  std::vector<std::string> screenshots;
  bool quitRequested = false;
  int reclaimRequests = 0;
};

}  // namespace m3
