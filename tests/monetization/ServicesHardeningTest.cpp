// splorna-services against hostile or careless clients: a body over the cap is refused whatever its transfer
// encoding, slow clients are cut off without holding up the others, links never lead out of the served folder,
// the served files cannot be changed, stored events are read only with the token, an event's parameters come
// back in the order sent, and the collector's file is kept in its data folder unless told otherwise.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "ServicesProcess.h"
#include "support/GameFixture.h"

namespace {

using namespace std::chrono_literals;

constexpr const char* kInstall = "0123456789abcdef0123456789abcdef";

httplib::Client ClientOf(const ServicesProcess& services) {
  httplib::Client client("127.0.0.1", services.Port());
  client.set_read_timeout(20, 0);
  return client;
}

std::int64_t StoredEvents(const ServicesProcess& services) {
  auto answer = ClientOf(services).Get("/analytics/stats");
  return answer ? nlohmann::json::parse(answer->body, nullptr, false).value("events", std::int64_t{-1}) : -1;
}

std::string Batch(int events, std::size_t padding) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 1; i <= events; ++i)
    list.push_back({{"seq", i}, {"kind", "event"}, {"name", "pad"}, {"params", {{"p", std::string(padding, 'x')}}}});
  return nlohmann::json{{"install", kInstall}, {"events", list}}.dump();
}

int ConnectTo(int port) {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(sock);
    return -1;
  }
  return sock;
}

class ServicesHardeningTest : public ::testing::Test {
 protected:
  TempDir dir;
};

// A chunked or compressed body carries no length for the library's cap to check: before, 64 MiB in chunks was stored.
TEST_F(ServicesHardeningTest, ABodyOverTheCapIsRefusedInEveryTransferEncoding) {
  ServicesProcess services(dir.Path() / "collector.db");
  ASSERT_TRUE(services.IsRunning());
  const std::string big = Batch(200, 30000);  // about 6 MiB of good JSON
  ASSERT_GT(big.size(), 4u * 1024 * 1024);
  auto withLength = ClientOf(services).Post("/analytics/batch", big, "application/json");
  // The library refuses a declared length over the cap before reading (400 or 413), or closes the connection.
  if (withLength) EXPECT_TRUE(withLength->status == 413 || withLength->status == 400) << withLength->status;
  // Compressed, the body is far below the cap; what it unpacks to is not.
  auto compressing = ClientOf(services);
  compressing.set_compress(true);
  auto compressed = compressing.Post("/analytics/batch", big, "application/json");
  ASSERT_TRUE(compressed);
  EXPECT_EQ(compressed->status, 413);
  // The same body in chunks, sent by hand.
  const int sock = ConnectTo(services.Port());
  ASSERT_GE(sock, 0);
  const std::string head =
      "POST /analytics/batch HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
      "Transfer-Encoding: chunked\r\n\r\n";
  send(sock, head.data(), head.size(), MSG_NOSIGNAL);
  for (std::size_t at = 0; at < big.size(); at += 65536) {
    const std::string piece = big.substr(at, 65536);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
    if (send(sock, size, std::strlen(size), MSG_NOSIGNAL) < 0 ||
        send(sock, piece.data(), piece.size(), MSG_NOSIGNAL) < 0 || send(sock, "\r\n", 2, MSG_NOSIGNAL) < 0)
      break;  // the server stopped reading at the cap
  }
  send(sock, "0\r\n\r\n", 5, MSG_NOSIGNAL);
  char reply[512] = {};
  const ssize_t n = recv(sock, reply, sizeof reply - 1, 0);
  close(sock);
  ASSERT_GT(n, 0);
  EXPECT_NE(std::string(reply).find(" 413 "), std::string::npos) << reply;
  EXPECT_EQ(StoredEvents(services), 0);
  auto small = ClientOf(services).Post("/analytics/batch", Batch(3, 10), "application/json");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 200);
}

// Before, sixteen clients sending a byte every two seconds held every answering thread: other requests waited.
TEST_F(ServicesHardeningTest, SlowClientsAreCutOffAndDoNotHoldUpOthers) {
  ServicesProcess services({"--db", (dir.Path() / "collector.db").string(), "--request-deadline", "1"}, dir.Path());
  ASSERT_TRUE(services.IsRunning());
  std::vector<int> slow;
  for (int i = 0; i < 16; ++i) slow.push_back(ConnectTo(services.Port()));
  const std::string start = "POST /analytics/batch HTTP/1.1\r\nHost: x\r\n";
  for (int sock : slow) send(sock, start.data(), start.size(), MSG_NOSIGNAL);
  int answered = 0;
  for (int i = 0; i < 8; ++i) {
    auto client = ClientOf(services);
    client.set_read_timeout(0, 500000);  // far longer than an answer takes; a held-up one never comes
    auto answer = client.Get("/analytics/stats");
    if (answer && answer->status == 200) ++answered;
  }
  EXPECT_EQ(answered, 8);
  // Each slow client has one second for its whole request; a byte every 200 ms does not keep it open.
  std::vector<bool> isOpen(slow.size(), true);
  for (int tick = 0; tick < 15 && std::count(isOpen.begin(), isOpen.end(), true) > 0; ++tick) {
    std::this_thread::sleep_for(200ms);
    for (std::size_t i = 0; i < slow.size(); ++i) {
      if (!isOpen[i]) continue;
      char byte;
      isOpen[i] = send(slow[i], "X", 1, MSG_NOSIGNAL) == 1 && recv(slow[i], &byte, 1, MSG_DONTWAIT) != 0;
    }
  }
  const auto cutOff = std::count(isOpen.begin(), isOpen.end(), false);
  for (int sock : slow) close(sock);
  EXPECT_EQ(cutOff, 16);
}

TEST_F(ServicesHardeningTest, LinksNeverLeadOutOfTheServedFolder) {
  const auto root = dir.Path() / "root";
  std::filesystem::create_directories(root / "promotion");
  std::ofstream(root / "promotion" / "icon.png") << "picture";
  std::ofstream(dir.Path() / "secret.txt") << "secret";
  std::filesystem::create_symlink(dir.Path() / "secret.txt", root / "secret.txt");
  std::filesystem::create_directory_symlink(dir.Path(), root / "up");
  std::filesystem::create_symlink("/etc/passwd", root / "passwd");
  std::filesystem::create_symlink(root / "promotion" / "icon.png", root / "icon-link.png");
  std::filesystem::create_symlink(root / "nowhere", root / "dangling");
  ServicesProcess services({"--db", (dir.Path() / "collector.db").string()}, dir.Path(), root.string());
  ASSERT_TRUE(services.IsRunning());
  const struct {
    const char* path;
    int status;
  } cases[] = {{"/promotion/icon.png", 200},
               {"/icon-link.png", 200},
               {"/secret.txt", 404},
               {"/up/secret.txt", 404},
               {"/passwd", 404},
               {"/dangling", 404},
               {"/../secret.txt", 404},
               {"/up/", 404}};
  for (const auto& c : cases) {
    auto answer = ClientOf(services).Get(c.path);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, c.status) << c.path;
    if (c.status != 200) EXPECT_EQ(answer->body.find("secret"), std::string::npos) << c.path;
  }
}

TEST_F(ServicesHardeningTest, TheServedFilesAreReadOnly) {
  const auto root = dir.Path() / "root";
  std::filesystem::create_directories(root);
  std::ofstream(root / "remote-config.json") << R"({"android_firstTime":true})";
  ServicesProcess services({"--db", (dir.Path() / "collector.db").string()}, dir.Path(), root.string());
  ASSERT_TRUE(services.IsRunning());
  auto client = ClientOf(services);
  for (const auto& answer :
       {client.Put("/remote-config.json", "{}", "application/json"),
        client.Patch("/remote-config.json", "{}", "application/json"), client.Delete("/remote-config.json"),
        client.Post("/remote-config.json", "{}", "application/json")}) {
    ASSERT_TRUE(answer);
    EXPECT_GE(answer->status, 400);
  }
  std::ifstream in(root / "remote-config.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"android_firstTime":true})");
}

TEST_F(ServicesHardeningTest, StoredEventsAreReadOnlyWithTheTokenAndKeepTheirParametersOrder) {
  ServicesProcess services(dir.Path() / "collector.db");
  ASSERT_TRUE(services.IsRunning());
  const std::string batch =
      std::string(R"({"install":")") + kInstall +
      R"(","events":[{"seq":1,"kind":"event","name":"ad","params":{"zone":"end","amount":3,"ad_format":"video"}}]})";
  ASSERT_EQ(ClientOf(services).Post("/analytics/batch", batch, "application/json")->status, 200);
  const std::string path = std::string("/analytics/events?install=") + kInstall;
  const struct {
    const char* what;
    httplib::Headers headers;
    int status;
  } cases[] = {
      {"no token", {}, 401},
      {"a wrong token", {{"Authorization", "Bearer wrong"}}, 401},
      {"the token without its scheme", {{"Authorization", services.AuthHeaders().begin()->second.substr(7)}}, 401},
      {"the token", services.AuthHeaders(), 200}};
  for (const auto& c : cases) {
    auto answer = ClientOf(services).Get(path, c.headers);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->status, c.status) << c.what;
    if (c.status != 200) EXPECT_EQ(answer->body.find("zone"), std::string::npos) << c.what;
    if (c.status == 200)
      EXPECT_NE(answer->body.find(R"("params":{"zone":"end","amount":3,"ad_format":"video"})"), std::string::npos)
          << answer->body;
  }
}

TEST_F(ServicesHardeningTest, TheCollectorsFileIsKeptInItsDataFolderNotTheCurrentOne) {
  const auto home = dir.Path() / "data-home";
  const char* was = std::getenv("XDG_DATA_HOME");
  const std::string saved = was ? was : "";
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  {
    ServicesProcess services(std::vector<std::string>{}, dir.Path());
    ASSERT_TRUE(services.IsRunning());
    ASSERT_EQ(ClientOf(services).Post("/analytics/batch", Batch(2, 1), "application/json")->status, 200);
  }
  if (was) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(std::filesystem::exists(home / "splorna-services" / "collector.db"));
  EXPECT_FALSE(std::filesystem::exists("collector.db"));
  EXPECT_FALSE(std::filesystem::exists("splorna-services.db"));
}

}  // namespace
