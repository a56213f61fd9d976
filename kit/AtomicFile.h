#pragma once
// Replaces a file's content so that a crash at any moment leaves either the old or the new content: the bytes go
// to "<file>.tmp" in the same folder, are flushed to the disk, and the temporary file is renamed over the file
// (then the folder is flushed, so the rename itself survives a power cut).
#include <filesystem>
#include <string>
#include <string_view>

namespace Mossgate {

// Empty on success, else what failed (the old content is then untouched).
[[nodiscard]] std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace Mossgate
