/*
 * Turns the agent's command line into one action or a usage error. Reading goes on after a valid
 * option, so an unknown argument further along still makes the whole line a usage error.
 */
#include "app/AgentArguments.h"

#include "common/ILocalizer.h"

namespace lunvik {

AgentArguments parseAgentArguments(const std::vector<std::string>& args, const ILocalizer& localizer) {
  AgentArguments parsed;
  auto fail = [&parsed, &localizer](const char* key, const std::string& value) {
    parsed.action = AgentArguments::Action::UsageError;
    parsed.error = fillPlaceholders(localizer.text(key), {value});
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
      return fail("USAGE_UNKNOWN_OPTION_@", arg);
    } else {
      return fail("AGENT_USAGE_UNEXPECTED_ARGUMENT_@", arg);
    }
    // The order of the enum is the ranking, and the smaller value wins. Run is the smallest but
    // only the starting value, so it gives way to any option. Both "--quit --help" and "--help
    // --quit" end as Help.
    if (parsed.action == AgentArguments::Action::Run || action < parsed.action) parsed.action = action;
  }
  return parsed;
}

std::string agentUsageText(const ILocalizer& localizer) { return localizer.text("AGENT_USAGE"); }

}  // namespace lunvik
