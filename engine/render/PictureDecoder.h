#pragma once

#include "engine/render/Image.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace kelvora {

/// A picture file's pixels, premultiplied, or why there are none.
struct DecodedPicture {
    /// Reads the file on the calling thread, and logs nothing.
    static DecodedPicture of(const std::filesystem::path& file, int largestSide = Image::MAX_SIDE);

    std::optional<Image> image;
    bool opaque = false;
    std::string fault;
};

/// Decodes picture files on a thread of its own, ahead of need. It touches no engine object: a
/// request holds a path, and its pixels wait in it until the engine's thread takes them. It decodes
/// the next only once the last one's pixels have been taken, so that pictures waiting for their
/// upload do not pile up in memory.
class PictureDecoder {
public:
    class Request;

    static PictureDecoder& shared();

    /// Queues the file, which is refused when a side is longer than the largest; requests are
    /// served in order.
    std::shared_ptr<Request> request(std::filesystem::path file, int largestSide = Image::MAX_SIDE);
    /// Lets the thread finish the picture at hand, and ends it. Whoever takes a request that was
    /// still queued decodes it; a later request starts the thread again.
    void stop();

private:
    void serve(const std::stop_token& stop);
    /// From a request whose pixels have gone.
    void pixelsTaken();

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::shared_ptr<Request>> queue;
    std::shared_ptr<Request> lastDecoded; // on the decoder's thread
    std::jthread thread;
};

class PictureDecoder::Request {
public:
    Request(PictureDecoder& decoder, std::filesystem::path file, int largestSide)
        : decoder(decoder), file(std::move(file)), largestSide(largestSide) {}

    /// Whether taking the pixels would neither wait nor decode.
    bool isReady() const;
    /// Whether it is ready with pixels. A picture that could not be read waits to be taken when it
    /// is drawn, which is where its fault is told.
    bool hasPixels() const;
    /// The pixels, once: decoded here if the thread has not begun them, else awaited.
    DecodedPicture take();
    /// Spares the thread a request that nobody will take, and lets go of pixels that wait.
    void drop();

private:
    friend class PictureDecoder;
    enum class State { queued, decoding, ready, taken };

    /// On the decoder's thread, unless the request was taken or dropped in the meantime.
    void decodeIfQueued();
    bool holdsPixels() const;

    PictureDecoder& decoder;
    const std::filesystem::path file;
    const int largestSide;
    mutable std::mutex mutex;
    std::condition_variable finished;
    State state = State::queued;
    bool isDropped = false;
    DecodedPicture result;
};

} // namespace kelvora
