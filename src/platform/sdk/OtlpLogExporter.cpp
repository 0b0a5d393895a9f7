/*
 * Queues records and posts them in JSON batches from one worker thread. Enqueue appends under
 * mutex_ and wakes the worker; Run decides when a batch is due, and SendOne copies it, releases
 * the lock for the request and takes the records off the queue once the answer settles them. After
 * a retryable failure they stay at the front, so the order holds and they lead the next attempt.
 */
#include "platform/sdk/OtlpLogExporter.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/sdk/HttpTransfer.h"

namespace platform {
namespace {
using Clock = std::chrono::steady_clock;
using Json = nlohmann::ordered_json;

// The clock's waits need its own tick type, so fractional seconds such as 0.25 are converted and
// any remainder below a tick is cut.
Clock::duration Secs(double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

Json Attribute(const std::string& key, const AnalyticsValue& value) {
    Json v;
    if (const auto* text = std::get_if<std::string>(&value)) v["stringValue"] = *text;
    else if (const auto* whole = std::get_if<int64_t>(&value))
        v["intValue"] = std::to_string(*whole); // int64 travels as text
    else v["doubleValue"] = std::get<double>(value);
    return Json{{"key", key}, {"value", v}};
}

Json LogRecord(const AnalyticsRecord& r) {
    Json attributes = Json::array({Attribute("event.name", r.name)});
    for (const auto& [key, value] : r.params) attributes.push_back(Attribute(key, value));
    const std::string nanos = std::to_string(r.unixNanos);
    return Json{{"timeUnixNano", nanos},  {"observedTimeUnixNano", nanos},     {"severityNumber", 9},
                {"severityText", "INFO"}, {"body", {{"stringValue", r.name}}}, {"attributes", attributes}};
}

// Transport failures, timeouts, 408, 429 and 5xx are worth another try; other refusals are not.
bool Retryable(const HttpResult& r) {
    return r.status == 0 || r.status == 408 || r.status == 429 || r.status >= 500;
}
} // namespace

OtlpLogExporter::OtlpLogExporter(Options options) : options_(std::move(options)) {
    std::string base = options_.endpoint;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // An endpoint ending in one slash, several or none gives the same url_, with a single slash
    // before "v1".
    url_ = base + "/v1/logs";
    options_.maxQueue = std::max<std::size_t>(1, options_.maxQueue);
    // The queue bound is raised to 1 first because clamp needs its low end no higher than its high
    // end. With maxQueue 50 and maxBatch 100 the batch becomes 50, so a full queue still counts as
    // a full batch.
    options_.maxBatch = std::clamp<std::size_t>(options_.maxBatch, 1, options_.maxQueue);
    // Started last: Run reads the url and the adjusted limits from the other thread.
    worker_ = std::thread([this] { Run(); });
}

OtlpLogExporter::~OtlpLogExporter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss it between testing stop_ and starting to
        // wait.
        stop_ = true;
    }
    cancel_.Cancel();
    wake_.notify_all();
    worker_.join();
}

void OtlpLogExporter::Enqueue(AnalyticsRecord record) {
    {
        std::lock_guard lock(mutex_);
        // The newest record is the one dropped. Records of a request in flight still count towards
        // the bound, and the front must stay put because SendOne erases from there.
        if (queue_.size() >= options_.maxQueue) {
            CountDropped(1);
            return;
        }
        // The first record in an empty queue starts the flush interval; later ones do not postpone
        // it.
        if (queue_.empty()) firstQueued_ = Clock::now();
        queue_.push_back(std::move(record));
    }
    wake_.notify_all();
}

void OtlpLogExporter::SetEnvironment(const std::string& environment) {
    std::lock_guard lock(mutex_);
    options_.environment = environment;
}

bool OtlpLogExporter::Flush(double seconds) {
    std::unique_lock lock(mutex_);
    flushRequested_ = true;
    // Cuts a retry pause short, while an attempt already due keeps its time.
    nextAttempt_ = std::min(nextAttempt_, Clock::now());
    wake_.notify_all();
    // The wait releases mutex_, which the worker needs to send. An empty queue answers true at
    // once.
    return drained_.wait_for(lock, Secs(seconds), [&] { return queue_.empty(); });
}

OtlpLogExporter::Stats OtlpLogExporter::stats() const {
    std::lock_guard lock(mutex_);
    Stats s = stats_;
    s.queued = queue_.size();
    return s;
}

// Call with mutex_ held. Logs the first loss and then whenever the total enters a new hundred: 99
// to 100 logs, 100 to 101 does not, and a jump from 150 to 250 logs once.
void OtlpLogExporter::CountDropped(std::uint64_t n) {
    const std::uint64_t before = stats_.dropped;
    stats_.dropped += n;
    if (before == 0 || before / 100 != stats_.dropped / 100)
        Log::Warning("Analytics: " + std::to_string(stats_.dropped) +
                     " event(s) dropped so far (collector queue full or batch refused)");
}

bool OtlpLogExporter::ReadyToSend(Clock::time_point now) const {
    // The retry pause outranks everything below, so even a full batch waits for it.
    if (queue_.empty() || now < nextAttempt_) return false;
    return queue_.size() >= options_.maxBatch || flushRequested_ || now >= firstQueued_ + Secs(options_.flushInterval);
}

void OtlpLogExporter::Run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const auto now = Clock::now();
        if (ReadyToSend(now)) {
            SendOne(lock);
            continue;
        }
        if (queue_.empty()) {
            // No predicate is needed, since the loop tests stop_ and the queue again after any
            // wake.
            wake_.wait(lock);
            continue;
        }
        // A partial batch must pass both times: queued at 10 s with a 2 s interval and a retry due
        // at 15 s, it wakes at 15 s. A full batch or a flush waits for the retry time alone.
        auto wakeAt = std::max(nextAttempt_, firstQueued_ + Secs(options_.flushInterval));
        if (queue_.size() >= options_.maxBatch || flushRequested_) wakeAt = nextAttempt_;
        wake_.wait_until(lock, std::max(wakeAt, now + std::chrono::milliseconds(1)));
    }
}

void OtlpLogExporter::SendOne(std::unique_lock<std::mutex>& lock) {
    const std::size_t n = std::min(queue_.size(), options_.maxBatch);
    // Copied rather than moved, so a failed batch is still queued for the retry while Enqueue may
    // change the deque during the unlocked request.
    const std::vector<AnalyticsRecord> batch(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
    const std::string body = BuildBatch(batch, options_.serviceVersion, options_.environment);
    HttpLimits limits;
    limits.timeoutSeconds = options_.timeoutSeconds;
    limits.cancel = &cancel_;
    lock.unlock();
    const HttpResult r = HttpTransfer::Post(url_, "application/json", body, limits);
    lock.lock();
    // The destructor has cancelled the exchange, so its result says nothing about the collector
    // and is not counted.
    if (stop_) return;
    const auto now = Clock::now();
    if (r.ok || !Retryable(r)) {
        // Enqueue only appends and nothing else removes, so the first n records are still the ones
        // sent.
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        if (r.ok) stats_.sent += n;
        else {
            Log::Warning("Analytics: the collector refused a batch (" + r.error + ")");
            CountDropped(n);
        }
        if (backoff_ > 0.0 && r.ok) Log::Info("Analytics: the collector is reachable again");
        backoff_ = 0.0;
        nextAttempt_ = now;
        firstQueued_ = now;
        if (queue_.empty()) {
            flushRequested_ = false;
            drained_.notify_all();
        }
        return;
    }
    ++stats_.failedAttempts;
    if (backoff_ == 0.0) Log::Warning("Analytics: the collector did not take a batch (" + r.error + "); retrying");
    // With the defaults the pauses run 1, 2, 4, 8, 16, 32 and then 60 seconds, as 64 is capped.
    backoff_ = backoff_ == 0.0 ? options_.initialBackoff : std::min(backoff_ * 2.0, options_.maxBackoff);
    nextAttempt_ = now + Secs(backoff_);
}

std::string OtlpLogExporter::BuildBatch(const std::vector<AnalyticsRecord>& records, const std::string& serviceVersion,
                                        const std::string& environment) {
    Json logRecords = Json::array();
    for (const auto& r : records) logRecords.push_back(LogRecord(r));
    const Json resource = {{"attributes", Json::array({Attribute("service.name", std::string("pellamo-jigsaw")),
                                                       Attribute("service.version", serviceVersion),
                                                       Attribute("deployment.environment", environment)})}};
    const Json scopeLogs = Json::array({{{"scope", {{"name", "pellamo.analytics"}}}, {"logRecords", logRecords}}});
    const Json doc = {{"resourceLogs", Json::array({{{"resource", resource}, {"scopeLogs", scopeLogs}}})}};
    // Invalid UTF-8 in a name or value becomes the replacement character; the strict handler would
    // throw on the worker thread and end the process.
    return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace platform
