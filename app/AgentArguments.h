#pragma once

#include <string>
#include <vector>

namespace lunvik {

class ILocalizer;

// What the agent's command line asks for. Parsed by hand before anything of Qt is made, so that none of these
// starts an agent or writes the login item.
struct AgentArguments {
  // Help, Version and Quit in the order in which one wins over the next.
  enum class Action { Run, Help, Version, Quit, UsageError };
  Action action = Action::Run;
  // For UsageError: one line saying what is wrong.
  std::string error;
};

// Parses the arguments that follow the program name; a usage error is told in the localizer's language.
AgentArguments parseAgentArguments(const std::vector<std::string>& args, const ILocalizer& localizer);

std::string agentUsageText(const ILocalizer& localizer);

}  // namespace lunvik
