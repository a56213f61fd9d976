#pragma once
// The house-ad routes of splorna-services: reports of impressions, clicks and completed views, and their
// counts. The inventory itself (house-ads/inventory.json, its pictures and videos) is served from the folder.
#include <httplib.h>

#include "AdCounter.h"

//   POST /house-ads/event   {"id":"...","kind":"impression"|"click"|"complete","creative":"..."} -> {"counted":bool}
//   GET  /house-ads/stats[?creative=ID]   -> {"impression":n,"click":n,"complete":n,"repeats":n}
void AddHouseAdRoutes(httplib::Server& server, AdCounter& counter);
