// The find-files search without a window: files of the searched folders whose
// names match a mask, optionally only text files holding a text. It runs on
// whatever thread calls Run (TFileSearch gives it a worker thread) and tells
// its progress through an observer; Cancel may come from any thread and stops
// the search at its next check, before the next folder or file.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

struct TFileSearchRequest {
    // Searched in this order.
    QStringList Folders;
    // Every subfolder of each folder, at every depth, is searched too.
    bool WithSubfolders = false;
    // Status texts per folder and per file, besides those of the subfolders.
    bool ReportProgress = false;
    // A file-name mask ("*.m", "data?.txt"), matched case-sensitively.
    QString Pattern;
    // Empty: names only. Otherwise only text files that hold this text on one line.
    QString FindText;
    bool MatchCase = true;
};

struct TFileSearchOutcome {
    int FoldersSearched = 0;
    // The files whose names matched (text files only when a text is sought).
    int FilesSearched = 0;
    int FilesFound = 0;
    bool Cancelled = false;
};

struct TFileSearchObserver {
    std::function<void(const QString &status)> Status;
    // Full paths, in the order found.
    std::function<void(const QStringList &paths)> Found;
};

class TFileSearchEngine {
public:
    TFileSearchOutcome Run(const TFileSearchRequest &request, const TFileSearchObserver &observer);
    void Cancel() { cancel_ = true; }
    bool IsCancelled() const { return cancel_; }

private:
    bool Stop() const { return cancel_.load(std::memory_order_relaxed); }
    QStringList SearchFolders(const TFileSearchRequest &request, const TFileSearchObserver &observer);

    std::atomic<bool> cancel_{false};
};

// The regular files of the folder (hidden ones included, links to files
// followed, no folders) whose names match the mask, sorted by name.
QStringList MatchingFiles(const QString &folder, const QString &pattern);

// Whether the file is a text file (the text-file test on its first bytes)
// holding the text within one line. The file is opened once and read only
// up to the first match; one that cannot be read is no text file.
enum class TTextSearch { NotText, NoMatch, Match };
TTextSearch SearchTextFile(const QString &path, const QString &text, bool matchCase);
