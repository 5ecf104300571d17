#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <QDBusConnection>

namespace lunvik {

class ILocalizer;

// Ejects the disk of each source once the run is over, by the agent's rules: only a recorder's disk, each disk
// once, through the disk service. Tells each outcome on err; returns 0 when every disk was ejected, else 1. Needs a
// QCoreApplication.
int ejectSources(const std::vector<std::string>& sources, const ILocalizer& localizer, QDBusConnection bus,
                 std::FILE* err);

}  // namespace lunvik
