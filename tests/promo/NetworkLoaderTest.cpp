#include "Classes/promo/NetworkLoader.h"
#include "Classes/promo/PendingFile.h"

#include "engine/files/Files.h"
#include "tests/promo/TestServer.h"
#include "tests/support/EngineTest.h"

#include <atomic>

namespace kelvora {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

const std::string DOCUMENT = R"({"answer": 42})";
constexpr TransferLimits SMALL{.redirects = 2, .bodyBytes = 1000};

class NetworkLoaderTest : public testing::Test {
protected:
    NetworkLoaderTest() {
        // Each of these would be a good document, and a good file, but for the way it comes.
        const std::string tooLong = DOCUMENT + std::string(SMALL.bodyBytes, ' ');
        server.serve("/good", Reply::ok(DOCUMENT));
        server.serve("/error", Reply::with(500, DOCUMENT));
        server.serve("/cut", Reply::cutShort(DOCUMENT + std::string(100, ' ')));
        server.serve("/long", Reply::ok(tooLong));
        server.serve("/long-unmeasured", Reply::unmeasured(tooLong));
        server.serve("/one-hop", Reply::redirect("/good"));
        server.serve("/two-hops", Reply::redirect("/one-hop"));
        server.serve("/three-hops", Reply::redirect("/two-hops"));
        server.serve("/to-file", Reply::redirect(localFileUrl()));
        server.serve("/stall", Reply::stalled(DOCUMENT));
    }

    std::string localFileUrl() const {
        return "file://" + elsewhere.write("secret", DOCUMENT).string();
    }

    std::vector<std::string> failingUrls() const {
        std::vector<std::string> urls{localFileUrl(), TestServer().url("/nobody-listens"), ""};
        for (const char* path :
             {"/missing", "/error", "/cut", "/long", "/long-unmeasured", "/three-hops", "/to-file"})
            urls.push_back(server.url(path));
        return urls;
    }

    /// The answer that the fetched document holds, or nothing when the fetch failed.
    std::optional<int> fetch(const std::string& url, const TransferLimits& limits = SMALL) {
        const Ref<NetworkLoader> loader = NetworkLoader::loadJSON(url, counter(), limits);
        const cJSON* document = loader->getResultJSON();
        EXPECT_EQ(completions.exchange(0), 1);
        if (!document)
            return std::nullopt;
        return cJSON_GetObjectItem(document, "answer")->valueint;
    }

    NetworkLoader::Completion counter() {
        return [this] { ++completions; };
    }

    std::string pathOf(const std::string& name) const { return directory.path() / name; }

    std::vector<std::string> fileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory.path()))
            names.push_back(entry.path().filename());
        return names;
    }

    TemporaryDirectory directory;
    TemporaryDirectory elsewhere;
    TestServer server;
    std::atomic<int> completions = 0;
};

TEST_F(NetworkLoaderTest, FetchesADocumentThroughRedirects) {
    EXPECT_EQ(fetch(server.url("/good")), 42);
    EXPECT_EQ(fetch(server.url("/two-hops")), 42);
}

TEST_F(NetworkLoaderTest, AFailedFetchCallsBackWithoutADocument) {
    for (const std::string& url : failingUrls())
        EXPECT_EQ(fetch(url), std::nullopt) << url;
    server.serve("/page", Reply::ok("<html>"));
    EXPECT_EQ(fetch(server.url("/page")), std::nullopt);
}

TEST_F(NetworkLoaderTest, AStallEndsAsAFailure) {
    EXPECT_EQ(fetch(server.url("/stall"), {.totalTime = 200ms}), std::nullopt);
}

TEST_F(NetworkLoaderTest, ARedirectLeadsToNoOtherProtocol) {
    // A gopher request is any text at all, so this one would reach the server as a good GET.
    const std::string gopher =
        "gopher" + server.url("/_GET%20/smuggled%20HTTP/1.0%0d%0a").substr(4);
    server.serve("/to-gopher", Reply::redirect(gopher));
    EXPECT_EQ(fetch(gopher), std::nullopt);
    EXPECT_EQ(fetch(server.url("/to-gopher")), std::nullopt);
    EXPECT_THAT(server.requests(), ElementsAre("/to-gopher"));
}

TEST_F(NetworkLoaderTest, AFailedDownloadKeepsTheOldFileAndLeavesNothingElse) {
    const std::string path = directory.write("picture", "good");
    for (const std::string& url : failingUrls()) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(NetworkLoader::downloadFileSynchronous(url, path, SMALL));
        EXPECT_EQ(files::read(path), "good");
        EXPECT_THAT(fileNames(), ElementsAre("picture"));
    }
}

// A file arrives under a hidden name first. A download that was cut off leaves its file there, and
// a link planted under that name would lead the bytes to whatever it points to.
TEST_F(NetworkLoaderTest, ADownloadWritesThroughNothingThatStandsUnderItsHiddenName) {
    namespace fs = std::filesystem;
    const fs::path path = pathOf("picture");
    const fs::path hidden = [&] {
        const PendingFile probe(path);
        return directory.path() / fileNames().at(0);
    }();
    const fs::path victim = elsewhere.write("victim", "precious");
    const std::function<void()> plantings[] = {
        [&] { fs::create_symlink(victim, hidden); },
        [&] { fs::create_hard_link(victim, hidden); },
        [&] { fs::copy_file(victim, hidden); },
    };
    for (const auto& plant : plantings) {
        plant();
        EXPECT_TRUE(NetworkLoader::downloadFileSynchronous(server.url("/good"), path, SMALL));
        EXPECT_EQ(files::read(victim), "precious");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(files::read(path), DOCUMENT);
        EXPECT_THAT(fileNames(), ElementsAre("picture"));
        fs::remove(path);
    }
}

TEST_F(NetworkLoaderTest, ReportsEachKindOfFailedDownload) {
    const std::string blocked = pathOf("a directory");
    std::filesystem::create_directory(blocked);
    const std::string unwritable = "!!! Failed to create file on the disk\n";
    const struct {
        std::string url, path, message;
    } cases[]{
        {server.url("/missing"), pathOf("file"), "!!! Response code: 404\n"},
        {server.url("/cut"), pathOf("file"), "!!! Failed to download: " + server.url("/cut\n")},
        {server.url("/good"), pathOf("nowhere/file"), unwritable},
        {server.url("/good"), blocked, unwritable},
    };
    for (const auto& [url, path, message] : cases) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(NetworkLoader::downloadFileSynchronous(url, path));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), message);
    }
}

TEST_F(NetworkLoaderTest, AListGoesOnAfterAFailureAndCallsBackOnce) {
    server.serve("/created", Reply::with(201, "new"));
    const std::string longestName(255, 'n');
    directory.write("replaced", "old");
    const auto loader =
        NetworkLoader::downloadFileList({{server.url("/missing"), pathOf("missing")},
                                         {server.url("/created"), pathOf("replaced")},
                                         {server.url("/one-hop"), pathOf(longestName)}},
                                        counter());
    EXPECT_TRUE(loader->getResultDownload());
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(fileNames(), UnorderedElementsAre("replaced", longestName));
    EXPECT_EQ(files::read(pathOf("replaced")), "new");
    EXPECT_EQ(files::read(pathOf(longestName)), DOCUMENT);
}

TEST_F(NetworkLoaderTest, ASingleFileCallsBackOnlyWhenItHasArrived) {
    NetworkLoader::downloadFile({server.url("/error"), pathOf("f")}, counter())
        ->getResultDownload();
    EXPECT_EQ(completions, 0);
    NetworkLoader::downloadFile({server.url("/good"), pathOf("f")}, counter())->getResultDownload();
    EXPECT_EQ(completions, 1);
}

TEST_F(NetworkLoaderTest, FetchesOnTheCallingThreadToo) {
    EXPECT_EQ(NetworkLoader::loadJSONSynchronous(server.url("/error")), nullptr);
    const auto loader = NetworkLoader::loadJSONSynchronous(server.url("/good"));
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(cJSON_HasObjectItem(loader->getResultJSONSynchronous(), "answer"));
    loader->freeResultJSON();
    EXPECT_EQ(loader->getResultJSONSynchronous(), nullptr);
}

// With a time limit of a day, a loader that waited for the network would hang this test.
TEST_F(NetworkLoaderTest, LettingGoAbortsTheTransferAndTheRestOfTheList) {
    auto loader = NetworkLoader::downloadFileList(
        {{server.url("/stall"), pathOf("first")}, {server.url("/good"), pathOf("second")}},
        counter(), {.totalTime = 24h});
    ASSERT_TRUE(server.awaitRequest("/stall"));
    loader = nullptr;
    EXPECT_THAT(server.requests(), ElementsAre("/stall"));
    EXPECT_THAT(fileNames(), IsEmpty());
}

} // namespace
} // namespace kelvora
