// SPDX-License-Identifier: GPL-3.0-or-later
// Carries the precompiled Qt headers that the programs and tests reuse.
int main()
{
    return 0;
}
