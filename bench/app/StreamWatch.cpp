// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the audio server for new playback streams and prints, for each, the
// wall-clock moment the server told of it (microseconds since 1970) and the
// process id of the program that made it, one line each, until it is ended.
// "ready" comes first, once the server will tell of every stream made after it.
//   bench_stream_watch
// Uses the audio server the environment names (PULSE_SERVER, PULSE_RUNTIME_PATH).

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pulse/pulseaudio.h>

namespace {

long long NowUs()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000 + ts.tv_nsec / 1000;
}

struct Seen
{
    long long us;
};

void StreamInfo(pa_context*, const pa_sink_input_info* info, int eol, void* userdata)
{
    auto* seen = static_cast<Seen*>(userdata);
    if (eol || !info) {
        delete seen;
        return;
    }
    const char* pid = pa_proplist_gets(info->proplist, PA_PROP_APPLICATION_PROCESS_ID);
    std::printf("%lld %s\n", seen->us, pid ? pid : "?");
    std::fflush(stdout);
}

void Event(pa_context* c, pa_subscription_event_type_t type, uint32_t index, void*)
{
    if ((type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) != PA_SUBSCRIPTION_EVENT_SINK_INPUT ||
        (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) != PA_SUBSCRIPTION_EVENT_NEW)
        return;
    // The moment is taken as the server's word arrives; who made the stream is
    // asked after.
    auto* seen = new Seen{NowUs()};
    if (pa_operation* op = pa_context_get_sink_input_info(c, index, StreamInfo, seen))
        pa_operation_unref(op);
    else
        delete seen;
}

void Subscribed(pa_context*, int success, void*)
{
    if (!success) {
        std::fprintf(stderr, "the audio server refused to tell of new streams\n");
        std::exit(1);
    }
    std::printf("ready\n");
    std::fflush(stdout);
}

void StateChanged(pa_context* c, void*)
{
    switch (pa_context_get_state(c)) {
    case PA_CONTEXT_READY:
        pa_context_set_subscribe_callback(c, Event, nullptr);
        if (pa_operation* op =
                pa_context_subscribe(c, PA_SUBSCRIPTION_MASK_SINK_INPUT, Subscribed, nullptr))
            pa_operation_unref(op);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        std::fprintf(stderr, "no audio server: %s\n", pa_strerror(pa_context_errno(c)));
        std::exit(1);
    default:
        break;
    }
}

} // namespace

int main()
{
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* c = pa_context_new(pa_mainloop_get_api(loop), "bench_stream_watch");
    pa_context_set_state_callback(c, StateChanged, nullptr);
    if (pa_context_connect(c, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        std::fprintf(stderr, "no audio server: %s\n", pa_strerror(pa_context_errno(c)));
        return 1;
    }
    int result = 0;
    pa_mainloop_run(loop, &result);
    return result;
}
