// Runs a command once and measures it as a whole process: wall time, CPU time (user + system of
// the process and the children it waited for), peak resident memory, and the time until the
// first byte on its standard output. Standard output is read through a pipe and counted (lines
// and bytes), or copied to a file.
//
// Usage: vk_messe [--ausgabe DATEI] -- PROGRAMM [ARGUMENT ...]
// Prints one line: wall_s cpu_s peak_kib first_byte_s stdout_lines stdout_bytes exit_status

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::string ausgabe;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--ausgabe" && i + 1 < argc) {
      ausgabe = argv[++i];
    } else if (a == "--") {
      ++i;
      break;
    } else {
      std::fprintf(stderr, "vk_messe: unbekanntes Argument %s\n", a.c_str());
      return 64;
    }
  }
  if (i >= argc) {
    std::fprintf(stderr, "Aufruf: vk_messe [--ausgabe DATEI] -- PROGRAMM [ARGUMENT ...]\n");
    return 64;
  }
  int rohr[2];
  if (::pipe(rohr) != 0) {
    std::perror("pipe");
    return 2;
  }
  int ziel = -1;
  if (!ausgabe.empty()) {
    ziel = ::open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (ziel < 0) {
      std::perror(ausgabe.c_str());
      return 2;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const pid_t kind = ::fork();
  if (kind == 0) {
    ::dup2(rohr[1], 1);
    ::close(rohr[0]);
    ::close(rohr[1]);
    ::execvp(argv[i], argv + i);
    std::perror(argv[i]);
    ::_exit(127);
  }
  ::close(rohr[1]);
  std::vector<char> puffer(1 << 16);
  double ersteZeile = -1;
  std::size_t zeilen = 0;
  std::size_t bytes = 0;
  for (;;) {
    const ssize_t n = ::read(rohr[0], puffer.data(), puffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (ersteZeile < 0) {
      ersteZeile = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bytes += static_cast<std::size_t>(n);
    for (ssize_t k = 0; k < n; ++k) zeilen += puffer[static_cast<std::size_t>(k)] == '\n';
    if (ziel >= 0 && ::write(ziel, puffer.data(), static_cast<std::size_t>(n)) != n) {
      std::perror(ausgabe.c_str());
      return 2;
    }
  }
  int status = 0;
  rusage verbrauch{};
  ::wait4(kind, &status, 0, &verbrauch);
  const double wand =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto sekunden = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  const double cpu = sekunden(verbrauch.ru_utime) + sekunden(verbrauch.ru_stime);
  const int ende = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%.3f %.3f %ld %.3f %zu %zu %d\n", wand, cpu, verbrauch.ru_maxrss, ersteZeile, zeilen,
              bytes, ende);
  return 0;
}
