#pragma once

#include <thread>

// Reads the system's font configuration on a helper thread. Loading it is the
// longest single step of start-up (about 9 ms on a current machine) and needs
// no display, so it can run while the application connects to the window
// system; the toolkit then finds it loaded when the window asks for its first
// font.
//
// Only where Qt looks fonts up through fontconfig (Linux), and only with a
// second processor to run on; otherwise no thread is started.
class FontConfigLoader
{
public:
    FontConfigLoader();
    ~FontConfigLoader();

    FontConfigLoader(const FontConfigLoader &) = delete;
    FontConfigLoader &operator=(const FontConfigLoader &) = delete;

    // Blocks until the configuration is loaded. Call it before the first font
    // is looked up, or the toolkit loads the configuration a second time.
    void wait();

private:
    std::thread m_thread;
};
