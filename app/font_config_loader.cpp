#include "font_config_loader.h"

#ifdef QUIZ_PRELOAD_FONTCONFIG
#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// All the processors this process may use but the caller's own. A new thread
// of a freshly started process is first placed on its parent's processor, and
// for a job of a few milliseconds the two would only take turns.
bool otherProcessors(cpu_set_t *set)
{
    if (sched_getaffinity(0, sizeof *set, set) != 0)
        return false;
    const int current = sched_getcpu();
    if (current >= 0 && current < CPU_SETSIZE)
        CPU_CLR(current, set);
    return CPU_COUNT(set) > 0;
}

} // namespace
#endif

FontConfigLoader::FontConfigLoader()
{
#ifdef QUIZ_PRELOAD_FONTCONFIG
    cpu_set_t others;
    if (!otherProcessors(&others))
        return;
#ifdef __GLIBC__
    // One allocation arena for the whole program: what the helper reads lives
    // on after it, and an arena of its own keeps about 100 KB more resident.
    mallopt(M_ARENA_MAX, 1);
#endif
    m_thread = std::thread([others] {
        pthread_setaffinity_np(pthread_self(), sizeof others, &others);
        FcInit();
#ifdef __GLIBC__
        // Parsing the configuration frees much of what it allocated; give
        // those pages back rather than keep them resident.
        malloc_trim(0);
#endif
    });
#endif
}

FontConfigLoader::~FontConfigLoader()
{
    wait();
}

void FontConfigLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
