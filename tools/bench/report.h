// How every benchmark states a figure: what it measured, the limit it compares with (and what
// the limit is made of), the ratio, the target and whether the target was met. Each figure is
// one line beginning with "= " (./dev bench gathers those lines into its closing table); a
// missed target says MISSED on its line, and exitCode() is then 1.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace benchreport {

// One part of a limit, in seconds ("wire", "quiet gaps", "waits").
struct Part {
  std::string name;
  double seconds = 0;
};

class Report {
 public:
  // A time against a limit made of parts: met when measured / limit is at most target.
  void ratio(const std::string& name, double measured, const std::vector<Part>& parts, double target) {
    double limit = 0;
    std::string made;
    for (const Part& p : parts) {
      limit += p.seconds;
      char buf[96];
      std::snprintf(buf, sizeof buf, "%s%s %.3f", made.empty() ? "" : " + ", p.name.c_str(), p.seconds);
      made += buf;
    }
    const double r = limit > 0 ? measured / limit : 0;
    const bool met = limit > 0 && r <= target;
    std::printf("= %-34s | measured %8.3f s | limit %8.3f s (%s) | ratio %.3f | target %.2f | %s\n", name.c_str(),
                measured, limit, made.c_str(), r, target, met ? "met" : "MISSED");
    note(met);
  }
  // A time against a ceiling: met when measured is below it.
  void under(const std::string& name, double measured, double ceiling) {
    const bool met = measured < ceiling;
    std::printf("= %-34s | measured %8.2f ms | target under %.0f ms | %s\n", name.c_str(), measured * 1000,
                ceiling * 1000, met ? "met" : "MISSED");
    note(met);
  }
  // A figure that could not be measured counts as missed.
  void failed(const std::string& name, const std::string& why) {
    std::printf("= %-34s | not measured: %s | MISSED\n", name.c_str(), why.c_str());
    note(false);
  }
  int exitCode() const { return m_missed ? 1 : 0; }
  bool missed() const { return m_missed; }

 private:
  void note(bool met) {
    if (!met) m_missed = true;
    std::fflush(stdout);
  }
  bool m_missed = false;
};

}  // namespace benchreport
