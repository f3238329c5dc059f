// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

#include "window/error_lines.h"

#include <cstdio>

namespace moventa {

void WriteErrorLine(const QString &line)
{
    std::fprintf(stderr, "%s%s\n", ErrorLinePrefix, line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace moventa
