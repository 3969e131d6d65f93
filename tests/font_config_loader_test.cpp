#include "font_config_loader.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>

namespace {

int threadCount()
{
    int count = 0;
    if (DIR *tasks = opendir("/proc/self/task")) {
        while (const dirent *entry = readdir(tasks))
            count += entry->d_name[0] != '.';
        closedir(tasks);
    }
    return count;
}

// On a single processor the helper could only take turns with the thread
// that needs the window up, so none may be started.
TEST(FontConfigLoader, StartsNoHelperOnOneProcessor)
{
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);

    const int before = threadCount();
    {
        FontConfigLoader loader;
        EXPECT_EQ(threadCount(), before);
        loader.wait();
    }
    EXPECT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

} // namespace
