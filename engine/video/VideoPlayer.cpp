/*
 * Plays a video file from memory: FFmpeg demuxes and decodes it on a worker thread while the
 * game's frames collect the results. OpenBytes checks the file on the caller's thread, then starts
 * a Decoder whose worker drives a Session, turning packets into RGBA pictures and interleaved
 * 16-bit stereo sound. Both land in buffers under the Decoder's mutex; Update advances the clock
 * and takes the pictures that are due, and TakeSound empties the sound. Finish ends each playback
 * once and raises the done handler. DecodeAll runs a Session directly on the calling thread and
 * only counts.
 */
#include "engine/video/VideoPlayer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/core/Log.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The file's bytes as FFmpeg reads them: from memory, so the size is checked before anything is parsed.
struct MemoryInput {
  // A view, not a copy: the owner of the bytes must keep them in place for as long as the session
  // lives.
  std::string_view bytes;
  std::size_t at = 0;
  // Null when nobody can stop the decoding, as in DecodeAll.
  std::atomic<bool>* stop = nullptr;
  Clock::time_point deadline;
  double stallSeconds = 2.0;

  // FFmpeg's read callback. The end must be reported as AVERROR_EOF, not as a read of 0 bytes; a
  // request larger than what is left gets a short read.
  static int Read(void* self, std::uint8_t* buffer, int size) {
    auto& in = *static_cast<MemoryInput*>(self);
    const std::size_t left = in.bytes.size() - in.at;
    if (left == 0) return AVERROR_EOF;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(size));
    std::memcpy(buffer, in.bytes.data() + in.at, n);
    in.at += n;
    return static_cast<int>(n);
  }
  static std::int64_t Seek(void* self, std::int64_t offset, int whence) {
    auto& in = *static_cast<MemoryInput*>(self);
    // FFmpeg asks for the total size through the same callback; the position must not move then.
    if (whence & AVSEEK_SIZE) return static_cast<std::int64_t>(in.bytes.size());
    std::int64_t to = offset;
    // The mask drops FFmpeg's extra flag bits and leaves SEEK_SET, SEEK_CUR or SEEK_END. With 100
    // bytes and at = 40, an offset of 10 goes to 10, 50 or 110, and the last is refused. Landing
    // exactly on 100 is allowed, and the next read reports the end.
    if ((whence & 3) == SEEK_CUR) to += static_cast<std::int64_t>(in.at);
    else if ((whence & 3) == SEEK_END) to += static_cast<std::int64_t>(in.bytes.size());
    if (to < 0 || to > static_cast<std::int64_t>(in.bytes.size())) return -1;
    in.at = static_cast<std::size_t>(to);
    return to;
  }
  // Ends a read that is stopped or that has taken too long: a file that hangs the demuxer.
  static int Interrupt(void* self) {
    auto& in = *static_cast<MemoryInput*>(self);
    return (in.stop && in.stop->load()) || Clock::now() > in.deadline;
  }
  // Moves the deadline to stallSeconds from now. It is called after each step that got somewhere,
  // so the limit is on the time between steps and not on the whole decoding.
  void Progress() {
    deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(stallSeconds));
  }
};

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// One converted picture: its time in seconds from the start of the stream, and tightly packed RGBA
// rows.
struct Picture {
  double at = 0.0;
  std::vector<std::uint8_t> rgba;
};

// One decoding of a file from its first byte to its end (or its first fault). Everything FFmpeg stays here.
class Session {
 public:
  using OnPicture = std::function<bool(Picture&&, int width, int height)>;
  using OnSound = std::function<void(const std::int16_t* samples, int frames)>;

  // The bytes and the stop flag are only referenced, so both must outlive the session.
  Session(std::string_view bytes, const VideoPlayer::Limits& limits, std::atomic<bool>* stop)
      : limits_(limits) {
    input_.bytes = bytes;
    input_.stop = stop;
    input_.stallSeconds = limits.stallSeconds;
    input_.Progress();
  }
  // Also runs after an Open that failed halfway, which works because the FFmpeg free functions
  // used here accept null. The container goes before io_, since format_->pb points to it.
  ~Session() {
    sws_freeContext(sws_);
    swr_free(&swr_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_) avformat_close_input(&format_);
    if (io_) {
      // Freed through io_ and not through the pointer Open allocated, because libavformat may have
      // replaced the buffer meanwhile.
      av_freep(&io_->buffer);
      avio_context_free(&io_);
    }
  }

  // Opens the container and its codecs; the error text, empty when it can be played.
  std::string Open() {
    if (input_.bytes.size() > limits_.maxBytes) return "file of " + std::to_string(input_.bytes.size()) + " bytes is over the limit";
    if (input_.bytes.empty()) return "empty file";
    constexpr int kBuffer = 32 * 1024;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBuffer));
    io_ = avio_alloc_context(buffer, kBuffer, 0, &input_, &MemoryInput::Read, nullptr, &MemoryInput::Seek);
    format_ = avformat_alloc_context();
    if (!io_ || !format_) return "out of memory";
    format_->pb = io_;
    // Tells libavformat that the I/O context is ours, so closing the container leaves io_ to the
    // destructor.
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->interrupt_callback = {&MemoryInput::Interrupt, &input_};
    // Probing happens on the thread that called Open, so it is bounded by bytes (1 MiB) and by
    // media time (5 seconds).
    format_->probesize = 1 << 20;
    format_->max_analyze_duration = 5 * AV_TIME_BASE;
    if (const int e = avformat_open_input(&format_, nullptr, nullptr, nullptr); e < 0) {
      format_ = nullptr;  // freed by avformat_open_input
      return "not a video (" + AvError(e) + ")";
    }
    input_.Progress();
    if (const int e = avformat_find_stream_info(format_, nullptr); e < 0) return "no stream information (" + AvError(e) + ")";
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream_ < 0) return "no picture stream";
    const AVStream* vs = format_->streams[videoStream_];
    const int w = vs->codecpar->width, h = vs->codecpar->height;
    if (w <= 0 || h <= 0) return "picture without a size";
    if (w > limits_.maxWidth || h > limits_.maxHeight) return "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is over the limit";
    // Only a duration the container states can be checked here. A file that gives none, or too
    // short a one, is caught in Picture by the time of its pictures.
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0 &&
        static_cast<double>(format_->duration) / AV_TIME_BASE > limits_.maxSeconds)
      return "video longer than " + std::to_string(static_cast<int>(limits_.maxSeconds)) + " s";
    duration_ = format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE : 0.0;
    if (std::string e = OpenCodec(videoStream_, video_); !e.empty()) return e;
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, nullptr, 0);
    if (audioStream_ >= 0 && !OpenCodec(audioStream_, audio_).empty()) audioStream_ = -1;  // plays without sound
    // Scaled to fit the output, never up, keeping the shape; even sizes for the scaler.
    const double fit = std::min({1.0, static_cast<double>(limits_.outWidth) / w, static_cast<double>(limits_.outHeight) / h});
    // Clearing the lowest bit rounds down to even: a 101x51 picture that already fits becomes
    // 100x50. A 1000x500 picture in a 500x500 box has a fit of 0.5 and becomes 500x250. The
    // minimum of 2 keeps a very thin picture from shrinking to nothing.
    outW_ = std::max(2, static_cast<int>(w * fit) & ~1);
    outH_ = std::max(2, static_cast<int>(h * fit) & ~1);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!frame_ || !packet_) return "out of memory";
    return {};
  }

  int Width() const { return outW_; }
  int Height() const { return outH_; }
  double Duration() const { return duration_; }

  // Decodes to the end; the error text, empty for a clean end (or a stop).
  std::string Run(const OnPicture& onPicture, const OnSound& onSound) {
    while (true) {
      // Looked at once per packet; a stop counts as a clean end, with no error text.
      if (input_.stop && input_.stop->load()) return {};
      const int e = av_read_frame(format_, packet_);
      if (e == AVERROR_EOF) break;
      // A read cut off by Interrupt also arrives as an error code, so the deadline tells a stall
      // from damage.
      if (e < 0) return Clock::now() > input_.deadline ? "the decoder hung" : "damaged file (" + AvError(e) + ")";
      input_.Progress();
      std::string error;
      if (packet_->stream_index == videoStream_) error = Send(video_, packet_, onPicture, onSound);
      else if (packet_->stream_index == audioStream_) error = Send(audio_, packet_, onPicture, onSound);
      av_packet_unref(packet_);
      // "stop" is the mark Picture returns when its receiver wants no more. It is turned into a
      // clean end here, so no real error may use that text.
      if (!error.empty()) return error == "stop" ? std::string() : error;
    }
    // What the decoders still hold.
    for (AVCodecContext* codec : {video_, audio_}) {
      if (!codec) continue;
      // A null packet puts the codec into draining, which releases the pictures it held back for
      // reordering. Without it the last few would be missing.
      const std::string error = Send(codec, nullptr, onPicture, onSound);
      if (!error.empty()) return error == "stop" ? std::string() : error;
    }
    // A file can open well and still yield nothing to show; that counts as a failure.
    if (pictures_ == 0) return "no picture could be decoded";
    return {};
  }

 private:
  std::string OpenCodec(int stream, AVCodecContext*& codec) {
    const AVCodecParameters* par = format_->streams[stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(par->codec_id);
    if (!decoder) return "no decoder for the pictures";
    // Stored in the caller's member before the checks, so the destructor frees a codec that was
    // created but not opened.
    codec = avcodec_alloc_context3(decoder);
    if (!codec || avcodec_parameters_to_context(codec, par) < 0) return "bad codec parameters";
    codec->thread_count = 1;  // the worker is the decoder's one thread: the game's frames keep the others
    if (avcodec_open2(codec, decoder, nullptr) < 0) return "the decoder refused the stream";
    return {};
  }

  // Feeds one packet (null to drain) and takes out every frame it yields. Emptying the decoder
  // each time means it has room for the next packet. A non-empty result ends the whole decoding.
  std::string Send(AVCodecContext* codec, const AVPacket* packet, const OnPicture& onPicture, const OnSound& onSound) {
    if (avcodec_send_packet(codec, packet) < 0 && packet) return {};  // one bad packet: skipped
    while (true) {
      const int e = avcodec_receive_frame(codec, frame_);
      // EAGAIN means the decoder wants another packet, AVERROR_EOF that draining is complete.
      if (e == AVERROR(EAGAIN) || e == AVERROR_EOF) return {};
      if (e < 0) return "damaged stream (" + AvError(e) + ")";
      input_.Progress();
      std::string error = codec == video_ ? Picture(onPicture) : Sound(onSound);
      av_frame_unref(frame_);
      if (!error.empty()) return error;
    }
  }

  std::string Picture(const OnPicture& onPicture) {
    const AVStream* vs = format_->streams[videoStream_];
    const std::int64_t pts = frame_->best_effort_timestamp;
    // Times count from the stream's own start: with a time base of 1/90000, a start of 9000 and a
    // timestamp of 99000, the picture is at 1.0 s. Without a timestamp 30 pictures a second are
    // assumed, so the third lands at 2/30 s. Pictures from before the start are moved to 0.
    const double at = pts == AV_NOPTS_VALUE ? pictures_ / 30.0
                                            : std::max(0.0, (pts - (vs->start_time == AV_NOPTS_VALUE ? 0 : vs->start_time)) * av_q2d(vs->time_base));
    if (at > limits_.maxSeconds) return "video longer than " + std::to_string(static_cast<int>(limits_.maxSeconds)) + " s";
    // A stream may change its size midway, past the check in Open, so the new size is held to the
    // same limits.
    if (frame_->width != vs->codecpar->width || frame_->height != vs->codecpar->height) {
      if (frame_->width <= 0 || frame_->height <= 0 || frame_->width > limits_.maxWidth || frame_->height > limits_.maxHeight)
        return "picture changed to an unusable size";
    }
    // Reuses the scaler until the source size or format changes, then builds a new one. The output
    // size stays that of Open, so all pictures of a session have equally large buffers.
    sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, static_cast<AVPixelFormat>(frame_->format), outW_,
                                outH_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return "pictures in a format that cannot be converted";
    // "struct" is needed because the method Picture hides the type's name inside this class.
    struct Picture out;
    out.at = at;
    out.rgba.resize(static_cast<std::size_t>(outW_) * outH_ * 4);
    std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {outW_ * 4, 0, 0, 0};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, planes, strides);
    ++pictures_;
    return onPicture(std::move(out), outW_, outH_) ? std::string() : std::string("stop");
  }

  std::string Sound(const OnSound& onSound) {
    // Built at the first decoded frame, since some decoders settle their sample format and layout
    // only then.
    if (!swr_) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      if (swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_S16, limits_.sampleRate, &audio_->ch_layout,
                              audio_->sample_fmt, audio_->sample_rate, 0, nullptr) < 0 ||
          swr_init(swr_) < 0) {
        swr_free(&swr_);
        audioStream_ = -1;  // the pictures play on without sound
        return {};
      }
    }
    // Upper bound of the output in sample pairs, counting input the resampler still holds. For
    // 1024 samples from 48000 to 44100 Hz with nothing held, 940.8 is rounded up to 941.
    const int room = static_cast<int>(av_rescale_rnd(swr_get_delay(swr_, audio_->sample_rate) + frame_->nb_samples,
                                                     limits_.sampleRate, audio_->sample_rate, AV_ROUND_UP));
    if (room <= 0 || room > (1 << 20)) return {};
    sound_.resize(static_cast<std::size_t>(room) * 2);
    std::uint8_t* out[1] = {reinterpret_cast<std::uint8_t*>(sound_.data())};
    const int got = swr_convert(swr_, out, room, const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples);
    // got counts sample pairs, so the receiver reads got * 2 values. They lie in sound_, which the
    // next frame overwrites, so it must copy them.
    if (got > 0) onSound(sound_.data(), got);
    return {};
  }

  VideoPlayer::Limits limits_;
  MemoryInput input_;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  SwsContext* sws_ = nullptr;
  SwrContext* swr_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  // -1 stands for no stream and matches no packet, so setting audioStream_ to -1 makes Run skip
  // the sound packets.
  int videoStream_ = -1, audioStream_ = -1;
  int outW_ = 0, outH_ = 0;
  // Pictures converted so far; also the basis for the time of a picture without a timestamp.
  int pictures_ = 0;
  double duration_ = 0.0;
  std::vector<std::int16_t> sound_;
};

}  // namespace

// The worker: decodes ahead into a short queue of pictures (it waits while the queue is full) and a sound buffer.
struct VideoPlayer::Decoder {
  // Bounds the memory as well as the lead: at 1280x720 a picture takes 3,686,400 bytes, so six
  // take about 22 MB.
  static constexpr std::size_t kAhead = 6;

  // The session reads straight from this string, so it must not be changed or moved once the
  // session exists.
  std::string bytes;
  std::atomic<bool> stop{false};
  // Guards pictures, sound, finished and error, which the worker and the player share.
  std::mutex mutex;
  std::condition_variable room;
  std::deque<Picture> pictures;
  std::vector<std::int16_t> sound;
  bool finished = false;
  std::string error;
  // Written before the worker starts and not changed after, so these and the duration are read
  // without the lock.
  int width = 0, height = 0;
  double duration = 0.0;
  std::thread worker;

  // The join has to come before the members go, as the worker uses them until it returns. There is
  // no thread to join when the file was refused.
  ~Decoder() {
    stop = true;
    room.notify_all();
    if (worker.joinable()) worker.join();
  }

  void Run(std::unique_ptr<Session> session) {
    std::string result = session->Run(
        [this](Picture&& picture, int, int) {
          std::unique_lock lock(mutex);
          // Waiting releases the mutex, so the player can take pictures and sound meanwhile.
          room.wait(lock, [this] { return stop || pictures.size() < kAhead; });
          if (stop) return false;
          pictures.push_back(std::move(picture));
          return true;
        },
        [this](const std::int16_t* samples, int frames) {
          std::lock_guard lock(mutex);
          constexpr std::size_t kMaxBuffered = 44100 * 2 * 10;  // ten seconds: a player that never takes it
          // The size is checked before adding, so the buffer can pass the limit by one block.
          // Sound beyond it is dropped rather than waited for, because a wait here would also hold
          // up the pictures.
          if (sound.size() < kMaxBuffered) sound.insert(sound.end(), samples, samples + static_cast<std::size_t>(frames) * 2);
        });
    // FFmpeg's memory is freed before the lock is taken, so a frame in Update does not wait for
    // it.
    session.reset();
    std::lock_guard lock(mutex);
    // Set together with finished under one lock, so a player that sees the end also sees its
    // reason.
    error = std::move(result);
    finished = true;
  }
};

VideoPlayer::VideoPlayer() : VideoPlayer(Limits{}) {}
VideoPlayer::VideoPlayer(Limits limits) : limits_(limits) {}
// Ends the worker without calling Finish, so destroying a player does not raise its done handler.
VideoPlayer::~VideoPlayer() { decoder_.reset(); }

// Reads the whole file, then hands over to OpenBytes. A refusal also ends the video that was
// playing, and the new handler has already run when false is returned.
bool VideoPlayer::Open(const std::string& path, std::function<void()> onDone) {
  std::string bytes;
  std::ifstream in(path, std::ios::binary);
  if (in) {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<std::streamoff>(in.tellg());
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size > static_cast<std::streamoff>(limits_.maxBytes)) {
      Stop();
      onDone_ = std::move(onDone);
      done_ = false;
      Finish("file of " + std::to_string(size) + " bytes is over the limit");
      return false;
    }
    in.seekg(0);
    bytes.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, size)));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Covers a file that did not open, a size that could not be found and a read that came up short.
  // An empty file passes and is refused by Session::Open.
  if (!in) {
    Stop();
    onDone_ = std::move(onDone);
    done_ = false;
    Finish("cannot read " + path);
    return false;
  }
  return OpenBytes(std::move(bytes), std::move(onDone));
}

bool VideoPlayer::OpenBytes(std::string bytes, std::function<void()> onDone) {
  // Comes before the new handler is stored, so a video still playing ends with its own handler.
  Stop();
  onDone_ = std::move(onDone);
  done_ = false;
  error_.clear();
  clock_ = 0.0;
  shown_ = 0;
  picture_.clear();
  auto decoder = std::make_unique<Decoder>();
  // Moved to its final place before the session takes a view of it: moving a short string later
  // could leave that view pointing at the old storage.
  decoder->bytes = std::move(bytes);
  auto session = std::make_unique<Session>(decoder->bytes, limits_, &decoder->stop);
  // Opening on the caller's thread makes a refusal known at once, and the size and duration are
  // ready when this returns.
  if (std::string error = session->Open(); !error.empty()) {
    Finish(error);
    return false;
  }
  decoder->width = session->Width();
  decoder->height = session->Height();
  decoder->duration = session->Duration();
  Decoder* d = decoder.get();
  decoder->worker = std::thread([d, s = session.release()]() mutable { d->Run(std::unique_ptr<Session>(s)); });
  decoder_ = std::move(decoder);
  return true;
}

// The worker is gone before the handler runs. The last picture stays until the next OpenBytes
// clears it.
void VideoPlayer::Stop() {
  decoder_.reset();
  if (!done_) Finish({});
}

void VideoPlayer::Finish(const std::string& error) {
  if (done_) return;
  done_ = true;
  error_ = error;
  if (!error.empty()) Log::Warning("video refused: " + error);
  // The handler is taken out and done_ set before the call, so it may open another video: the
  // handler stored by that call is not wiped afterwards.
  auto done = std::move(onDone_);
  onDone_ = nullptr;
  if (done) done();
}

bool VideoPlayer::IsPlaying() const { return !done_; }
// The decoder outlives the end of playback, so these getters keep their values until Stop or the
// next opening. They give 0 without a decoder, and the duration is also 0 when the file states
// none.
double VideoPlayer::GetDuration() const { return decoder_ ? decoder_->duration : 0.0; }
int VideoPlayer::GetWidth() const { return decoder_ ? decoder_->width : 0; }
int VideoPlayer::GetHeight() const { return decoder_ ? decoder_->height : 0; }

void VideoPlayer::Update(double seconds) {
  if (done_ || !decoder_) return;
  clock_ += seconds;
  bool ended = false;
  std::string error;
  {
    std::lock_guard lock(decoder_->mutex);
    // The newest picture that is due; the ones before it were late and are dropped, never waited for.
    while (!decoder_->pictures.empty() && decoder_->pictures.front().at <= clock_) {
      picture_ = std::move(decoder_->pictures.front().rgba);
      decoder_->pictures.pop_front();
      ++shown_;
    }
    // Pictures decoded before a fault are still played; the error is reported once the queue is
    // empty.
    ended = decoder_->finished && decoder_->pictures.empty();
    error = decoder_->error;
  }
  decoder_->room.notify_all();
  // Called after the lock is released, since the handler may stop or reopen the player and so
  // destroy the decoder with its mutex.
  if (ended) Finish(error);
}

// Appends everything decoded so far, in decoding order and regardless of the clock, so the sound
// can be ahead of the picture. It still works after the end, until the decoder is dropped.
void VideoPlayer::TakeSound(std::vector<std::int16_t>& out) {
  if (!decoder_) return;
  std::lock_guard lock(decoder_->mutex);
  out.insert(out.end(), decoder_->sound.begin(), decoder_->sound.end());
  decoder_->sound.clear();
}

// Keeps no pictures or sound. After a fault midway, opened stays true and the counts hold what was
// decoded until then; audioSamples counts stereo pairs.
VideoPlayer::Report VideoPlayer::DecodeAll(std::string_view bytes, const Limits& limits) {
  Report report;
  Session session(bytes, limits, nullptr);
  report.error = session.Open();
  if (!report.error.empty()) return report;
  report.opened = true;
  report.width = session.Width();
  report.height = session.Height();
  report.error = session.Run(
      [&](Picture&&, int, int) {
        ++report.frames;
        return true;
      },
      [&](const std::int16_t*, int frames) { report.audioSamples += static_cast<std::size_t>(frames); });
  return report;
}

}  // namespace engine
