#pragma once
// Whether a requested path may be served from the folder: the file it names, every link on the way followed,
// must lie inside the folder (a link to /etc/passwd, or to a folder above, must not serve what it points at).
// A path naming nothing passes: the server answers it with 404 anyway.
#include <filesystem>
#include <string>

// canonicalRoot: the served folder, already made canonical.
bool IsServedPath(const std::filesystem::path& canonicalRoot, const std::string& requestPath);
