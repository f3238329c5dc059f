// SPDX-FileCopyrightText: 2026 Moventa-Team
// SPDX-License-Identifier: MIT

// Moventa's start-up with the layout named by the first argument instead of the stored one, so
// that a test can watch the program fail when its layout is missing.

#include "window/start_up.h"

int main(int argc, char *argv[])
{
    const QString layout =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : moventa::TfMoventa::StoredLayout;
    return moventa::RunMoventa(argc, argv, layout);
}
