#pragma once

#include <cstring>
#include <fstream>
#include <string>

/// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when absent.
inline long long StatutKo(const char* champ)
{
    std::ifstream f("/proc/self/status");
    std::string ligne;
    const std::size_t n = std::strlen(champ);
    while (std::getline(f, ligne))
        if (ligne.compare(0, n, champ) == 0 && ligne.size() > n && ligne[n] == ':')
            return std::stoll(ligne.substr(n + 1));
    return 0;
}
