# SPDX-FileCopyrightText: 2026 Moventa-Team
# SPDX-License-Identifier: MIT
