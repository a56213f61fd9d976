#pragma once
// Opens addresses with the desktop's own handler (xdg-open), started without a shell so an address cannot
// become a command.
#include "monetization/UrlOpener.h"

class DesktopUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};
