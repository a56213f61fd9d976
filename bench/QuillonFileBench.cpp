// Cost of one encrypted text file round trip of 1 KB: WriteString (key derivation, AES-256-CBC, Base64, write to
// a temporary file, flush to the disk, rename) and ReadString (read, Base64, decrypt). The flush dominates; the
// cipher part is measured alone beside it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "kit/Quillon.h"

namespace {
namespace fs = std::filesystem;
using Mossgate::Quillon;

const std::string kText(1024, 'k');

// Quillon's data folder in a fresh temporary folder, removed afterwards.
class TempDataFolder {
 public:
  TempDataFolder() : before_(Quillon::GetPersistentDataPath()) {
    std::string pattern = (fs::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    Quillon::SetPersistentDataPath(dir_);
  }
  ~TempDataFolder() {
    Quillon::SetPersistentDataPath(before_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path before_;
  fs::path dir_;
};

void BM_EncryptedWriteAndRead1KB(benchmark::State& state) {
  TempDataFolder folder;
  for (auto _ : state) {
    if (!Quillon::WriteString("bench", kText).empty()) state.SkipWithError("write failed");
    const Mossgate::CipherText read = Quillon::ReadString("bench");
    if (read.text != kText) state.SkipWithError("read back something else");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * static_cast<int64_t>(kText.size()));
}
BENCHMARK(BM_EncryptedWriteAndRead1KB)->Unit(benchmark::kMicrosecond);

void BM_EncryptAndDecrypt1KB(benchmark::State& state) {
  for (auto _ : state) {
    const std::string cipher = Quillon::Encrypt(kText, Quillon::kFilePassPhrase);
    benchmark::DoNotOptimize(Quillon::Decrypt(cipher, Quillon::kFilePassPhrase));
  }
}
BENCHMARK(BM_EncryptAndDecrypt1KB)->Unit(benchmark::kMicrosecond);

}  // namespace
