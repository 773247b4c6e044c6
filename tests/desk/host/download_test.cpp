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

std::string length(std::uint64_t size) {
  return "Content-Length: " + std::to_string(size) + "\r\n";
}

/// The answer to a path, and what becomes of it.
struct Row {
  std::string path;
  Answer answer;
  DownloadCode code = DownloadCode::Done;
  std::string reason{};
};

std::vector<Row> rows() {
  const std::string body = kBody, block(16384, ' ');
  const std::string sized = httpHead("200 OK", length(body.size() + 10)) + body;
  const std::string chunk = httpHead("200 OK", "Transfer-Encoding: chunked\r\n") + "f\r\n" + body;
  const std::string page = "<!DOCTYPE html><html><p>Please log in<br></html>";
  const auto redirect = [](const std::string& place) {
    return Answer{httpHead("302 Found", "Location: " + place + "\r\n" + length(5)) + "moved"};
  };
  const std::chrono::milliseconds pause{20};
  const std::string tooManyHeaders = "headers larger than 65536 bytes";
  using Code = DownloadCode;
  return {
      {"ok", {httpWhole("200 OK", body)}},
      {"redirect", redirect("/ok")},
      {"chunks", {chunk + "\r\n0\r\n\r\n"}},
      {"404", {httpWhole("404 Not Found", body)}, Code::HttpStatus, "HTTP status 404"},
      {"304", {httpHead("304 Not Modified")}, Code::HttpStatus, "HTTP status 304"},
      {"204", {httpHead("204 No Content")}, Code::HttpStatus, "HTTP status 204"},
      {"206", {httpWhole("206 Partial Content", body)}, Code::HttpStatus, "HTTP status 206"},
      {"loop", redirect("/loop"), Code::TooManyRedirects, "(5)"},
      {"to-file", redirect("file:///etc/hostname"), Code::BadUrl, "file"},
      {"to-ftp", redirect("ftp://127.0.0.1/ok"), Code::BadUrl, "ftp"},
      {"to-nowhere", {httpHead("302 Found", length(0))}, Code::HttpStatus, "HTTP status 302"},
      {"page", {httpWhole("200 OK", page)}, Code::NotADocument, "no JSON:1:1: Syntax error"},
      {"empty", {httpWhole("200 OK", "")}, Code::NotADocument, "; nothing came"},
      {"short-length", {httpHead("200 OK", length(7)) + body}, Code::NotADocument, "no JSON:1:"},
      {"packed",
       {httpHead("200 OK", "Content-Encoding: gzip\r\n" + length(4)) + "\x1f\x8b\x08z"},
       Code::NotADocument,
       "it is compressed (gzip)"},
      {"two-lengths",
       {httpHead("200 OK", length(body.size()) + length(body.size() + 10)) + body},
       Code::Incomplete},
      {"cutoff", {sized}, Code::Incomplete, "10 bytes remaining"},
      {"reset", {sized, "", 0, {}, true}, Code::Incomplete},
      {"chunk-cutoff", {chunk.substr(0, chunk.size() - 1)}, Code::Incomplete},
      {"chunk-no-size", {chunk + "\r\nzz\r\n"}, Code::Incomplete},
      {"chunk-no-end", {chunk + "\r\n"}, Code::Incomplete},
      {"hang-up", {""}, Code::Incomplete, "Empty reply"},
      {"half-a-head", {"HTTP/1.1 200 OK\r\nContent-Le"}, Code::Incomplete, "within its headers"},
      {"bad-status", {"HTTP/1.1 9x9 What\r\n\r\n" + body}, Code::BadUrl, "Unsupported"},
      {"no-http", {body}, Code::BadUrl, "HTTP/0.9"},
      {"announced-huge", {httpHead("200 OK", length(1ULL << 40)) + body}, Code::TooLarge},
      {"endless", {httpHead("200 OK"), block, 4096}, Code::TooLarge, "larger than 100000 bytes"},
      {"continues", {"", "HTTP/1.1 100 Continue\r\n\r\n", 10'000}, Code::TooLarge, tooManyHeaders},
      {"endless-headers",
       {"HTTP/1.1 200 OK\r\n", "X-More: yes\r\n", 400'000},
       Code::TooLarge,
       tooManyHeaders},
      {"endless-line", {"HTTP/1.1 200 OK\r\nX: ", block, 4096}, Code::TooLarge, "header line"},
      {"silent", {"", "", 150, pause}, Code::TooSlow, "timed out"},
      {"slow-head", {"HTTP/1.1 200 OK\r\n", "X: y\r\n", 150, pause}, Code::TooSlow, "timed out"},
      {"slow", {httpHead("200 OK", length(100'000)), "  ", 250, pause}, Code::TooSlow, "timed out"},
  };
}

std::map<std::string, Answer> answers() {
  std::map<std::string, Answer> all;
  for (const Row& row : rows()) all[row.path] = row.answer;
  return all;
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

  FaultServer server{answers()};
};

}  // namespace

TEST_F(DownloadTest, KeepsTheOldFileUnlessAWholeDocumentArrived) {
  std::vector<Row> all = rows();
  for (Row& row : all) row.path = server.url(row.path);
  const std::string none = "not an http or https address";
  all.push_back({server.refusingUrl(), {}, DownloadCode::NoConnection, "Failed to connect"});
  all.push_back(
      {"file://" + tree.path("root/mnt/data/job.json").string(), {}, DownloadCode::BadUrl, none});
  all.push_back({"127.0.0.1/a.json", {}, DownloadCode::BadUrl, none});
  int kept = 0;
  for (const Row& row : all) {
    tree.write("root/mnt/data/job.json", kOld);
    deskhost::settings().download.totalTime =
        std::chrono::seconds(row.code == DownloadCode::TooSlow ? 1 : 60);
    const DownloadCode code = get(row.path, kTarget);
    kept += job() == kOld ? 1 : 0;
    const std::string log = takeLog();
    EXPECT_EQ(static_cast<int>(code), static_cast<int>(row.code)) << row.path << " " << log;
    EXPECT_EQ(job(), code == DownloadCode::Done ? kBody : kOld) << row.path;
    EXPECT_EQ(files(), 1U) << row.path;
    EXPECT_EQ(log.empty(), code == DownloadCode::Done) << log;
    EXPECT_NE(log.find(row.reason), std::string::npos) << row.path << " " << log;
  }
  std::fprintf(stderr, "servers: %d bad answers refused\n", kept);
}

TEST_F(DownloadTest, LosesTheOldFileToWhateverCameWhenThatIsAskedFor) {
  deskhost::settings().downloadFaults.keepsWhateverCame = true;
  const struct {
    std::string url, left;
    DownloadCode code;
  } cases[] = {
      {server.url("ok"), kBody, DownloadCode::Done},
      {server.url("404"), kBody, DownloadCode::Done},
      {server.url("cutoff"), kBody, DownloadCode::Done},
      {server.url("empty"), "", DownloadCode::Done},
      {server.refusingUrl(), kOld, DownloadCode::NoConnection},
      {server.url("endless"), kOld, DownloadCode::TooLarge},
  };
  for (const auto& one : cases) {
    tree.write("root/mnt/data/job.json", kOld);
    EXPECT_EQ(static_cast<int>(get(one.url, kTarget)), static_cast<int>(one.code)) << one.url;
    EXPECT_EQ(job(), one.left) << one.url;
  }
  takeLog();
  deskhost::settings().downloadFaults.code = -7;
  EXPECT_EQ(static_cast<int>(get(server.url("ok"), kTarget)), -7);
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
  const FaultServer xml("<job/>");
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
