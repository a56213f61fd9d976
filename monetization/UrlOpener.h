#pragma once
// Opens an address in the player's browser (or store app). A small interface so tests can see what would open
// without starting a browser.
#include <string>

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns whether the address was handed to the system; only http and https addresses are opened.
  virtual bool Open(const std::string& url) = 0;
};

// True for an http or https address with a host, and no spaces or control characters.
bool IsWebAddress(const std::string& url);
