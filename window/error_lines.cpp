#include "window/error_lines.h"

#include <cstdio>

namespace moventa {

void WriteErrorLine(const QString &line)
{
    const QByteArray bytes = ErrorLinePrefix + line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

} // namespace moventa
