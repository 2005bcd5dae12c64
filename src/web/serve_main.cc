#include "web/serve_main.h"

#include <malloc.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "services/failure.h"
#include "services/program_state.h"
#include "shell/site_file.h"
#include "web/web_server.h"

namespace vordane {

int ServeUntilStopped(const ServeCommand& serve) {
  // As many allocator arenas as processors, not eight times as many: the
  // server's many connection threads would each keep one, and with it the
  // memory their files took.
  mallopt(M_ARENA_MAX, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
  ServeSettings settings;
  settings.listen = serve.listen;
  settings.port = serve.port;
  settings.quiet = serve.quiet;
  settings.read_timeout_seconds = serve.read_timeout;
  settings.hosts = serve.hosts;
  if (std::filesystem::exists(kSiteFileName)) {
    try {
      ProgramState state;
      ReadSiteFile(std::string(kSiteFileName), state);
      settings.site_heading = state.SiteHeading;
    } catch (const PlatformFailure& failure) {
      std::fprintf(stderr, "vordane serve: %s\n", failure.what());
      return 1;
    }
  }

  // SIGINT and SIGTERM are taken by one thread of their own, so the server's
  // threads never see them; it stops the server, which finishes the
  // requests in flight.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  WebServer server(settings);
  std::string error;
  if (!server.Bind(error)) {
    std::fprintf(stderr, "vordane serve: %s\n", error.c_str());
    return 1;
  }
  std::printf("Vordane is serving %s \u2014 Ctrl-C to stop\n", server.Url().c_str());
  std::fflush(stdout);

  std::atomic<bool> served{false};
  std::thread stopper([&] {
    const timespec tick{0, 100'000'000};
    bool stopping = false;
    while (!served.load()) {
      if (!stopping) stopping = sigtimedwait(&stop_signals, nullptr, &tick) > 0;
      // Asked again until the server has stopped: the signal may come before
      // it has started.
      if (stopping) {
        server.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
  });
  server.Serve();
  served = true;
  stopper.join();
  return 0;
}

}  // namespace vordane

namespace vordane {
namespace {

const ServeModule kModule{
    .abi = kServeModuleAbi,
    .serve_until_stopped = &ServeUntilStopped,
};

}  // namespace
}  // namespace vordane

extern "C" __attribute__((visibility("default"))) const void* vordane_serve_module() {
  return &vordane::kModule;
}
