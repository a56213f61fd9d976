#pragma once
// The preference module: integer, float and text values by key, stored durably on disk.
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/PreferenceStore.h"
