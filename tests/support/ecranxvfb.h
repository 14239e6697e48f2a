#pragma once

// A real display for the tests that need one. With DRAVOLIN_XVFB set, the test
// executable starts an X server of its own (Xvfb, on a display number the
// server picks itself, so that runs side by side never meet) before main()
// makes the application object, and Qt's xcb platform takes it. The server
// ends with the executable. Without the variable nothing happens; the tests
// that need the display skip (EXIGER_ECRAN_REEL).

#include <QGuiApplication>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class TEcranXvfb
{
public:
    TEcranXvfb()
    {
        if (!qEnvironmentVariableIsSet("DRAVOLIN_XVFB"))
            return;
        int tube[2];
        if (::pipe(tube) != 0)
            return;
        ::fcntl(tube[0], F_SETFD, FD_CLOEXEC);
        const std::string fd = std::to_string(tube[1]);
        // -terminate: the server also ends when its last client goes, should
        // the executable end without its destructors.
        const char* arguments[] = {"Xvfb",         "-displayfd", fd.c_str(), "-screen",    "0",
                                   "1600x1000x24", "-nolisten",  "tcp",      "-terminate", nullptr};
        if (::posix_spawnp(&FPid, "Xvfb", nullptr, nullptr, const_cast<char**>(arguments), environ) != 0) {
            std::fprintf(stderr, "Xvfb could not start (package xvfb)\n");
            FPid = -1;
        }
        ::close(tube[1]);
        // The server writes its display number once it takes clients.
        std::string numero;
        char c = 0;
        while (FPid > 0 && ::read(tube[0], &c, 1) == 1 && c != '\n')
            numero += c;
        ::close(tube[0]);
        if (numero.empty())
            return;
        ::setenv("DISPLAY", (":" + numero).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        FDemarre = true;
    }
    ~TEcranXvfb()
    {
        if (FPid <= 0)
            return;
        ::kill(FPid, SIGTERM);
        ::waitpid(FPid, nullptr, 0);
    }
    TEcranXvfb(const TEcranXvfb&) = delete;
    TEcranXvfb& operator=(const TEcranXvfb&) = delete;

    /// True once the server takes clients and DISPLAY names it.
    bool Demarre() const { return FDemarre; }

private:
    pid_t FPid = -1;
    bool FDemarre = false;
};

inline TEcranXvfb EcranXvfb;

/// True when the tests run on a real X display.
inline bool EcranReel()
{
    return QGuiApplication::platformName() == u"xcb";
}

/// Skips a test that needs a real display when there is none; fails it when
/// one was asked for and could not be had.
#define EXIGER_ECRAN_REEL()                                                                                            \
    do {                                                                                                               \
        if (!EcranReel()) {                                                                                            \
            ASSERT_FALSE(qEnvironmentVariableIsSet("DRAVOLIN_XVFB")) << "no X server for the display tests";           \
            GTEST_SKIP() << "needs a real display (DRAVOLIN_XVFB=1)";                                                  \
        }                                                                                                              \
    } while (0)
