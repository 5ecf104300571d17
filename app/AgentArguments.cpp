#include "app/AgentArguments.h"

#include <string_view>

namespace lunvik {

namespace {

constexpr std::string_view kUsage =
    R"(Usage: lunvik [OPTION]
Runs the download agent: it waits in the tray (or, without a display, prints its
notifications) and downloads a recorder's dictations whenever one is connected.
A second start shows the running agent's preferences.

  --quit       ask the running agent to quit, and exit
  -h, --help   show this help and exit
  --version    show the version and exit

Exit status: 0 on success, 1 when --quit finds no agent, 2 for bad usage.
)";

}  // namespace

AgentArguments parseAgentArguments(const std::vector<std::string>& args) {
  AgentArguments parsed;
  auto fail = [&parsed](std::string message) {
    parsed.action = AgentArguments::Action::UsageError;
    parsed.error = std::move(message);
    return parsed;
  };
  // As with GNU tools, --help wins over --version, and either over --quit: asking what a program does never acts.
  for (const std::string& arg : args) {
    AgentArguments::Action action;
    if (arg == "--help" || arg == "-h") {
      action = AgentArguments::Action::Help;
    } else if (arg == "--version") {
      action = AgentArguments::Action::Version;
    } else if (arg == "--quit") {
      action = AgentArguments::Action::Quit;
    } else if (arg.starts_with('-')) {
      return fail("unknown option '" + arg + "'");
    } else {
      return fail("unexpected argument '" + arg + "'");
    }
    if (parsed.action == AgentArguments::Action::Run || action < parsed.action) parsed.action = action;
  }
  return parsed;
}

std::string agentUsageText() { return std::string(kUsage); }

}  // namespace lunvik
