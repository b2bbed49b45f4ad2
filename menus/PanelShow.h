#pragma once

namespace m3 {

class Object;

// Shows a pop-up panel and, when it has an Animator, sets its "Open" trigger so that a screen
// draws it arriving rather than just appearing.
void ShowPanel(Object& panel);

}  // namespace m3
