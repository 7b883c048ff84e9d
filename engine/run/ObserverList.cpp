/*
 * Hands each run event to every observer in m_observers, in list order. The two queries stop
 * early: watchesContents at the first observer that watches contents, and contentStreaming at the
 * first observer that returns changes.
 */
#include "engine/RunObserver.h"

namespace quarvel {

void ObserverList::runStarted(const RunOptions& options)
{
    for (RunObserver* observer : m_observers)
        observer->runStarted(options);
}

void ObserverList::folderStarted(const std::string& relativePath)
{
    for (RunObserver* observer : m_observers)
        observer->folderStarted(relativePath);
}

void ObserverList::progressed(int position, std::int32_t filesProcessed)
{
    for (RunObserver* observer : m_observers)
        observer->progressed(position, filesProcessed);
}

void ObserverList::operationDone(const Operation& operation)
{
    for (RunObserver* observer : m_observers)
        observer->operationDone(operation);
}

void ObserverList::runFinished(const RunSummary& summary)
{
    for (RunObserver* observer : m_observers)
        observer->runFinished(summary);
}

// With no observers this is false.
bool ObserverList::watchesContents() const
{
    for (const RunObserver* observer : m_observers) {
        if (observer->watchesContents())
            return true;
    }
    return false;
}

// Only the first observer to return a non-null ContentChanges streams this source. The observers
// after it are not asked, and null means none took it.
ContentChanges* ObserverList::contentStreaming(const std::string& source, StreamSource& reread)
{
    for (RunObserver* observer : m_observers) {
        if (ContentChanges* changes = observer->contentStreaming(source, reread))
            return changes;
    }
    return nullptr;
}

} // namespace quarvel
