#include "engine/render/PictureDecoder.h"

namespace kelvora {

DecodedPicture DecodedPicture::of(const std::filesystem::path& file) {
    DecodedPicture decoded;
    decoded.image = Image::decode(file, decoded.fault);
    decoded.opaque = decoded.image && decoded.image->premultiply();
    return decoded;
}

PictureDecoder& PictureDecoder::shared() {
    static auto& decoder = *new PictureDecoder;
    return decoder;
}

std::shared_ptr<PictureDecoder::Request> PictureDecoder::request(std::filesystem::path file) {
    auto request = std::make_shared<Request>(std::move(file));
    const std::lock_guard lock(mutex);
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
        ending = std::move(thread);
        queue.clear();
    }
    // Leaving the scope asks the thread to stop, and waits for it.
}

void PictureDecoder::serve(const std::stop_token& stop) {
    while (true) {
        std::shared_ptr<Request> next;
        {
            std::unique_lock lock(mutex);
            if (!wake.wait(lock, stop, [this] { return !queue.empty(); }))
                return;
            next = std::move(queue.front());
            queue.pop_front();
        }
        next->decodeIfQueued();
    }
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
        lock.unlock();
        return DecodedPicture::of(file);
    }
    finished.wait(lock, [this] { return state == State::ready; });
    state = State::taken;
    return std::move(result);
}

void PictureDecoder::Request::drop() {
    const std::lock_guard lock(mutex);
    if (state == State::queued)
        state = State::taken;
}

void PictureDecoder::Request::decodeIfQueued() {
    {
        const std::lock_guard lock(mutex);
        if (state != State::queued)
            return;
        state = State::decoding;
    }
    DecodedPicture decoded = DecodedPicture::of(file);
    {
        const std::lock_guard lock(mutex);
        result = std::move(decoded);
        state = State::ready;
    }
    finished.notify_all();
}

} // namespace kelvora
