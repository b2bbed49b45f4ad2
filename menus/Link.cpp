/*
 * Handles the link buttons: OpenSocialmedia flips its panel between shown and hidden, or does
 * nothing when none is set, and the others pass a label and a configured link to
 * OpenConfiguredLink.
 */
#include "menus/Link.h"

#include "platform/Object.h"
#include "platform/Runtime.h"

namespace m3 {

void Link::OpenSocialmedia() {
  if (socialmediaPanel) socialmediaPanel->SetActive(!socialmediaPanel->activeSelf());
}

void Link::Facebook() { OpenConfiguredLink(runtime(), "Facebook", links.facebook); }
void Link::Instagram() { OpenConfiguredLink(runtime(), "Instagram", links.instagram); }
void Link::Website() { OpenConfiguredLink(runtime(), "Website", links.website); }
void Link::Twitter() { OpenConfiguredLink(runtime(), "Twitter", links.twitter); }
void Link::MagazinPlay() { OpenConfiguredLink(runtime(), "MagazinPlay", links.store); }

}  // namespace m3
