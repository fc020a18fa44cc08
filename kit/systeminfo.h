#pragma once
// The facts the system information window shows. The window once listed the
// start-up files of the operating system; here each of its four boxes holds
// the Linux counterpart, read as a Linux program reads it (/etc, /proc and
// the running session), and "not available" for a fact this system does not
// give.

#include <QString>
#include <array>

namespace kit {

struct SystemInfoSection {
    QString caption;
    QString text;  // lines separated by '\n'
};

// Operating system, processor and memory, display and session, disks.
std::array<SystemInfoSection, 4> GatherSystemInfo();

// The text shown for a fact that cannot be read on this system.
QString NotAvailableText();

}  // namespace kit
