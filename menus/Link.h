#pragma once

#include "menus/WebLinks.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace m3 {

// The buttons that open the maker's pages and the store page.
class Link : public Component {
 public:
  // Authored.
  ObjectRef socialmediaPanel;
  WebLinks links;

  void OpenSocialmedia();
  void Facebook();
  void Instagram();
  void Website();
  void Twitter();
  void MagazinPlay();
};

}  // namespace m3
