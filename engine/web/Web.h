#pragma once
// The web module: GET requests and host name look-ups that complete asynchronously and are polled from the main
// thread, with a real client on libcurl and an offline one.
#include "engine/web/CurlWebClient.h"
#include "engine/web/NameLookup.h"
#include "engine/web/OfflineWebClient.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"
