/*
 * Decodes pictures on one background thread and hands them over through requests. A request goes
 * from queued through decoding and ready to taken, or straight from queued to taken when the
 * caller is faster, and its own lock decides who decodes it. The decoder's lock guards the queue
 * and the last request. It may be held while a request's lock is taken, but not the reverse, so
 * neither side waits for the other in a circle.
 */
#include "engine/render/PictureDecoder.h"

namespace kelvora {

DecodedPicture DecodedPicture::of(const std::filesystem::path& file, int largestSide) {
    DecodedPicture decoded;
    decoded.image = Image::decode(file, decoded.fault, largestSide);
    decoded.opaque = decoded.image && decoded.image->premultiply();
    return decoded;
}

PictureDecoder& PictureDecoder::shared() {
    // Not deleted at exit, so requests that refer to the decoder do not outlive it.
    static auto& decoder = *new PictureDecoder;
    return decoder;
}

std::shared_ptr<PictureDecoder::Request> PictureDecoder::request(std::filesystem::path file,
                                                                 int largestSide) {
    auto request = std::make_shared<Request>(*this, std::move(file), largestSide);
    const std::lock_guard lock(mutex);
    // True before the first request and again after stop() has moved the thread out, so one branch
    // both starts and restarts it.
    if (!thread.joinable()) {
        Image::prepareDecoding(); // before two threads can decode at once
        thread = std::jthread([this](const std::stop_token& stop) { serve(stop); });
    }
    queue.push_back(request);
    wake.notify_one();
    return request;
}

void PictureDecoder::stop() {
    std::jthread ending;
    {
        const std::lock_guard lock(mutex);
        // Moved out under the lock but joined after it is released: the thread needs this lock to
        // leave its wait.
        ending = std::move(thread);
        queue.clear();
        lastDecoded = nullptr;
    }
    // Leaving the scope asks the thread to stop, and waits for it.
}

void PictureDecoder::serve(const std::stop_token& stop) {
    while (true) {
        std::shared_ptr<Request> next;
        {
            std::unique_lock lock(mutex);
            const auto mayDecode = [this] {
                return !queue.empty() && !(lastDecoded && lastDecoded->holdsPixels());
            };
            // A stop request ends the wait with mayDecode's own answer, so the loop ends here
            // because stop() has also emptied the queue.
            if (!wake.wait(lock, stop, mayDecode))
                return;
            next = std::move(queue.front());
            queue.pop_front();
            lastDecoded = next;
        }
        next->decodeIfQueued();
    }
}

void PictureDecoder::pixelsTaken() {
    {
        // The thread looks at the last request under this lock: it sees the change, or is told.
        const std::lock_guard lock(mutex);
    }
    wake.notify_one();
}

bool PictureDecoder::Request::isReady() const {
    const std::lock_guard lock(mutex);
    return state == State::ready;
}

bool PictureDecoder::Request::hasPixels() const {
    const std::lock_guard lock(mutex);
    return state == State::ready && result.image;
}

DecodedPicture PictureDecoder::Request::take() {
    std::unique_lock lock(mutex);
    if (state == State::queued) {
        state = State::taken;
        // Once marked as taken, the thread passes this request over, so the slow decoding can run
        // without the lock.
        lock.unlock();
        return DecodedPicture::of(file, largestSide);
    }
    finished.wait(lock, [this] { return state == State::ready; });
    state = State::taken;
    DecodedPicture taken = std::move(result);
    lock.unlock();
    decoder.pixelsTaken();
    return taken;
}

void PictureDecoder::Request::drop() {
    {
        const std::lock_guard lock(mutex);
        isDropped = true;
        if (state == State::decoding)
            return; // its end lets go of the pixels
        state = State::taken;
        result = {};
    }
    decoder.pixelsTaken();
}

bool PictureDecoder::Request::holdsPixels() const {
    const std::lock_guard lock(mutex);
    return state == State::ready && result.image;
}

void PictureDecoder::Request::decodeIfQueued() {
    {
        const std::lock_guard lock(mutex);
        if (state != State::queued)
            return;
        state = State::decoding;
    }
    DecodedPicture decoded = DecodedPicture::of(file, largestSide);
    {
        const std::lock_guard lock(mutex);
        // Dropped while decoding: the pixels go with the local variable, and this thread checks
        // the queue next without being woken.
        if (isDropped) {
            state = State::taken;
            return;
        }
        result = std::move(decoded);
        state = State::ready;
    }
    finished.notify_all();
}

} // namespace kelvora
