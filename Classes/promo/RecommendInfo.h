#pragma once

#include "Classes/promo/NetworkLoader.h"
#include "Classes/promo/RecommendFeed.h"
#include "engine/app/Schedule.h"

#include <atomic>
#include <memory>

namespace kelvora {

/// What a feed's worker has found: the apps related to this game, or nothing when neither the
/// cache nor the server had a document with "apps".
using FeedArrival = std::optional<RecommendFeed>;

/// Is told on the engine's thread: of the feed when its worker has ended, and of the pictures
/// before the request returns when the disk has them, and otherwise when their transfer has ended.
class RecommendInfoDelegate {
public:
    /// The apps related to this game (`keepRelatedApps`), chosen on the worker and handed over.
    virtual void recommendInfoRequestSucess(RecommendFeed /*related*/) {}
    /// The pictures are on disk, or their download has ended in whatever way.
    virtual void recommendInfoCheckSucess() {}

protected:
    ~RecommendInfoDelegate() = default;
};

/// Fetches the list of the maker's other apps, keeps it on disk for 48 hours, and downloads the
/// apps' pictures. A request is dropped while one of its kind is under way. The feed is read,
/// parsed and narrowed to the related apps on the worker, from the disk or the network, so that
/// the engine's thread only takes the result. The feed object keeps no list of its own.
class RecommendInfo : public Object {
public:
    /// Does nothing while no promotion server is set.
    void requestRecommendInfo();
    /// Makes sure that the app's two pictures are on disk.
    void requestCheckRecommendInfo(const RecommendAppInfo& app);

    /// Whether a batch of pictures is under way, which drops a request for others.
    bool isFetchingPictures() const { return batch.loader != nullptr; }

    /// An empty file does not count.
    static bool isExistFile(const std::string& path);

    RecommendInfoDelegate* getDelegate() const { return delegate; }
    void setDelegate(RecommendInfoDelegate* newDelegate) { delegate = newDelegate; }

private:
    /// A worker, from its start until the poll has collected it.
    struct Transfer {
        explicit Transfer(std::function<void(float)> onPoll) : poll(std::move(onPoll)) {}

        void start(const std::function<Ref<NetworkLoader>()>& starter);
        void end();

        std::atomic<bool> busy = false;
        Schedule poll;
        Ref<NetworkLoader> loader; // after the flag, which its worker clears as it ends
    };

    void requestJSONData(const std::string& url);
    void threadUpdate();
    void createRecommendInfo(FeedArrival found);

    /// True when the cache can be used in place of a fetch. A stale one is removed.
    static bool isNeedUpdateJSONDataFile();

    void downloadImagefile(const std::vector<Download>& pictures);
    void dowloadUpdate();

    bool isBusy() const { return fetch.busy || batch.busy; }
    // On the workers.
    void JSONdataArrived() { fetch.busy = false; }
    void dataArrived() { batch.busy = false; }

    std::shared_ptr<FeedArrival> arrival; // the fetch's worker writes it, the poll reads it
    Transfer fetch{[this](float) { threadUpdate(); }};
    Transfer batch{[this](float) { dowloadUpdate(); }};
    int batchCount = 0;
    RecommendInfoDelegate* delegate = nullptr;
};

} // namespace kelvora
