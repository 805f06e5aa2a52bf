// contentcheck: reads every step of the game as an editor would and names
// the file and line of each finding.
//   contentcheck [--content DIR]
// Exit 0 when nothing was found, 1 with findings, 2 when it could not run.
#include <iostream>
#include <string>

#include "ContentCheck.h"

int main(int argc, char** argv) {
  std::filesystem::path content = LUMO_CONTENT_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) {
      content = argv[++i];
    } else if (a == "--help" || a == "-h") {
      std::cout << "usage: contentcheck [--content DIR]\n";
      return 0;
    } else {
      std::cerr << "contentcheck: unknown argument '" << a << "'\n";
      return 2;
    }
  }
  const contentcheck::Report report = contentcheck::check_content(content);
  if (!report.error.empty()) {
    std::cerr << "contentcheck: " << report.error << "\n";
    return 2;
  }
  for (const auto& f : report.findings) std::cout << f.where << ": " << f.message << "\n";
  std::cout << "contentcheck: " << report.findings.size() << " finding(s)\n";
  return report.findings.empty() ? 0 : 1;
}
