#include <sys/stat.h>

#include <cstdlib>

#include "desk/host/http_transfer.h"
#include "host/cbl.h"
#include "tests/desk/host/host_test.h"
#include "tests/support/fault_server.h"

namespace fs = std::filesystem;
using deskhost::DownloadCode;

namespace {

constexpr char kBody[] = "{\"data\": \"new\"}";
constexpr char kOld[] = "{\"data\": \"old\"}";
constexpr char kTarget[] = "/mnt/data/job.json";

DownloadCode get(const std::string& url, const std::string& target) {
  return static_cast<DownloadCode>(cbl::CHttpDownload().get(url, target, "", 0, -1));
}

class DownloadTest : public HostTest {
 protected:
  DownloadTest() {
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"}) {
      ::unsetenv(name);
    }
    deskhost::DownloadLimits& limits = deskhost::settings().download;
    limits.maxBytes = 100'000;
    limits.totalTime = std::chrono::seconds(60);
    tree.write("root/mnt/data/job.json", kOld);
  }

  std::string job() const { return tree.read("root/mnt/data/job.json"); }

  /// Everything in the target's directory.
  std::size_t files() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(tree.path("root/mnt/data")), {}));
  }

  FaultServer server{kBody};
};

}  // namespace

TEST_F(DownloadTest, KeepsTheOldFileUnlessAWholeDocumentArrived) {
  const struct {
    std::string url;
    DownloadCode code;
    std::string reason;
  } rows[] = {
      {server.url("ok"), DownloadCode::Done, ""},
      {server.url("redirect"), DownloadCode::Done, ""},
      {server.url("404"), DownloadCode::HttpStatus, "HTTP status 404"},
      {server.url("500"), DownloadCode::HttpStatus, "HTTP status 500"},
      {server.url("304"), DownloadCode::HttpStatus, "HTTP status 304"},
      {server.url("204"), DownloadCode::HttpStatus, "HTTP status 204"},
      {server.url("206"), DownloadCode::HttpStatus, "HTTP status 206"},
      {server.url("loop"), DownloadCode::TooManyRedirects, "5"},
      {server.url("to-file"), DownloadCode::BadUrl, "file"},
      {server.url("chunks"), DownloadCode::Done, ""},
      {server.url("trailer"), DownloadCode::Done, ""},
      {server.url("to-ftp"), DownloadCode::BadUrl, "ftp"},
      {server.url("to-nowhere"), DownloadCode::HttpStatus, "HTTP status 302"},
      {server.url("short-length"), DownloadCode::NotADocument, "not a document:1:"},
      {server.url("bad-length"), DownloadCode::Incomplete, ""},
      {server.url("two-lengths"), DownloadCode::Incomplete, ""},
      {server.url("chunk-no-size"), DownloadCode::Incomplete, ""},
      {server.url("chunk-huge-size"), DownloadCode::Incomplete, ""},
      {server.url("chunk-no-end"), DownloadCode::Incomplete, ""},
      {server.url("packed"), DownloadCode::NotADocument, "not a document:1:1"},
      {server.url("half-a-head"), DownloadCode::Incomplete, "within its headers"},
      {server.url("bad-status"), DownloadCode::BadUrl, "Unsupported response code"},
      {server.url("continues"), DownloadCode::TooLarge, "headers larger than 65536 bytes"},
      {server.url("silent"), DownloadCode::TooSlow, "timed out"},
      {server.url("slow-head"), DownloadCode::TooSlow, "timed out"},
      {server.url("cutoff"), DownloadCode::Incomplete, "10 bytes remaining"},
      {server.url("chunk-cutoff"), DownloadCode::Incomplete, ""},
      {server.url("reset"), DownloadCode::Incomplete, ""},
      {server.url("hang-up"), DownloadCode::Incomplete, "Empty reply"},
      {server.url("no-http"), DownloadCode::BadUrl, "HTTP/0.9"},
      {server.url("announced-huge"), DownloadCode::TooLarge, ""},
      {server.url("endless"), DownloadCode::TooLarge, "document larger than 100000 bytes"},
      {server.url("endless-headers"), DownloadCode::TooLarge, "headers larger than 65536 bytes"},
      {server.url("endless-header-line"), DownloadCode::TooLarge, ""},
      {server.url("slow"), DownloadCode::TooSlow, "timed out"},
      {server.url("page"), DownloadCode::NotADocument, "not a document:1:1: Syntax error"},
      {server.url("empty"), DownloadCode::NotADocument, "not a document:1:1: Syntax error"},
      {server.refusingUrl(), DownloadCode::NoConnection, "Failed to connect"},
      {"file://" + tree.path("root/mnt/data/job.json").string(), DownloadCode::BadUrl,
       "not an http"},
      {"127.0.0.1/a.json", DownloadCode::BadUrl, "not an http or https address"},
      {"", DownloadCode::BadUrl, "not an http or https address"},
  };
  int kept = 0;
  for (const auto& row : rows) {
    tree.write("root/mnt/data/job.json", kOld);
    deskhost::settings().download.totalTime =
        std::chrono::seconds(row.code == DownloadCode::TooSlow ? 1 : 60);
    const DownloadCode code = get(row.url, kTarget);
    kept += job() == kOld ? 1 : 0;
    const std::string log = takeLog();
    EXPECT_EQ(static_cast<int>(code), static_cast<int>(row.code)) << row.url << " " << log;
    EXPECT_EQ(job(), code == DownloadCode::Done ? kBody : kOld) << row.url;
    EXPECT_EQ(files(), 1U) << row.url;
    EXPECT_EQ(log.empty(), code == DownloadCode::Done) << log;
    EXPECT_NE(log.find(row.reason), std::string::npos) << row.url << " " << log;
  }
  std::fprintf(stderr, "servers: %d bad answers refused\n", kept);
}

TEST_F(DownloadTest, GivesUpOnATransferThatStalls) {
  deskhost::settings().download.stallSpeed = 100'000;
  deskhost::settings().download.stallTime = std::chrono::seconds(1);
  EXPECT_EQ(get(server.url("slow"), kTarget), DownloadCode::TooSlow);
  EXPECT_NE(takeLog().find("too slow"), std::string::npos);
}

TEST_F(DownloadTest, FetchesAndKeepsNothingForAnEmptyTarget) {
  EXPECT_EQ(get(server.url("page"), ""), DownloadCode::Done);
  EXPECT_EQ(get(server.url("204"), ""), DownloadCode::Done);
  EXPECT_EQ(get(server.url("404"), ""), DownloadCode::HttpStatus);
  EXPECT_EQ(get(server.url("endless"), ""), DownloadCode::TooLarge);
  EXPECT_EQ(files(), 1U);
  EXPECT_EQ(job(), kOld);
}

TEST_F(DownloadTest, ChecksJsonAndXmlTargetsOnly) {
  EXPECT_EQ(get(server.url("page"), "/mnt/data/page.html"), DownloadCode::Done);
  EXPECT_EQ(get(server.url("ok"), "/mnt/data/job.xml"), DownloadCode::NotADocument);
  fs::create_symlink("other", tree.path("root/mnt/data/link.json"));
  tree.write("root/mnt/data/other", kOld);
  EXPECT_EQ(get(server.url("page"), "/mnt/data/link.json"), DownloadCode::NotADocument);
  FaultServer xml("<job/>");
  EXPECT_EQ(get(xml.url("ok"), "/mnt/data/job.xml"), DownloadCode::Done);
  EXPECT_EQ(tree.read("root/mnt/data/job.xml"), "<job/>");
}

TEST_F(DownloadTest, RefusesTargetsBeforeItConnects) {
  fs::create_directory(tree.path("root/mnt/data/d.json"));
  fs::create_directory_symlink(tree.path(), tree.path("root/mnt/out"));
  deskhost::settings().presented = {{"/mnt/data/mine.json", tree.path("mine.json")}};
  const struct {
    std::string target;
    DownloadCode code;
    std::string reason;
  } rows[] = {
      {"/mnt/data/../../../up.json", DownloadCode::TargetRefused, "'..'"},
      {"up.json", DownloadCode::TargetRefused, "relative"},
      {"/mnt/out/up.json", DownloadCode::TargetRefused, "outside"},
      {"/mnt/data/d.json", DownloadCode::TargetRefused, "not a regular file"},
      {"/mnt/data/mine.json", DownloadCode::TargetRefused, "not to be overwritten"},
      {"/mnt/none/a.json", DownloadCode::CannotWrite, "/mnt/none/ does not exist"},
      {"/mnt/data/job.json/a.json", DownloadCode::CannotWrite, "Not a directory"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(get(server.url("ok"), row.target), row.code) << row.target;
    const std::string log = takeLog();
    EXPECT_NE(log.find(row.reason), std::string::npos) << row.target << " " << log;
  }
  EXPECT_EQ(server.connections(), 0);
  EXPECT_FALSE(fs::exists(tree.path("root/mnt/none")));
  EXPECT_FALSE(fs::exists(tree.path("up.json")));
}

TEST_F(DownloadTest, WritesThroughALinkAndKeepsThePermissions) {
  fs::create_symlink("job.json", tree.path("root/mnt/data/link.json"));
  fs::permissions(tree.path("root/mnt/data/job.json"), fs::perms(0640));
  EXPECT_EQ(get(server.url("ok"), "/mnt/data/link.json"), DownloadCode::Done);
  EXPECT_TRUE(fs::is_symlink(tree.path("root/mnt/data/link.json")));
  EXPECT_EQ(job(), kBody);
  EXPECT_EQ(fs::status(tree.path("root/mnt/data/job.json")).permissions(), fs::perms(0640));
}

TEST_F(DownloadTest, AsksTheProxyOfTheEnvironment) {
  ::setenv("http_proxy", server.url("").c_str(), 1);
  EXPECT_EQ(get("http://orders.invalid/ok", kTarget), DownloadCode::Done) << takeLog();
  ::unsetenv("http_proxy");
  EXPECT_EQ(job(), kBody);
}

TEST_F(DownloadTest, LogsNoCredentials) {
  const struct {
    std::string url, shown;
  } rows[] = {
      {"http://host/a@b?c=d@e", "http://host/a@b?c=d@e"},
      {"http://user:pa%20ss@host/a@b", "http://***@host/a@b"},
      {"https://us@er:pass@host?q", "https://***@host?q"},
      {"http:///user:pass@host/a", "http:///***@host/a"},
      {"http://user:pa/ss@host/", "http://***@host/"},
      {"user:pass@host/", "***@host/"},
  };
  for (const auto& row : rows) EXPECT_EQ(deskhost::withoutCredentials(row.url), row.shown);
  std::string url = server.url("404");
  get(url.insert(7, "user:pass@"), kTarget);
  EXPECT_EQ(takeLog().find("pass"), std::string::npos);
}
