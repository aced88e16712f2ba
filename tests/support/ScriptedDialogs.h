// SPDX-License-Identifier: GPL-3.0-or-later
// Dialogs that never block: answers come from queues the test fills, and
// every message shown is recorded.
#pragma once

#include "platform/Dialogs.h"

#include <QPrinter>
#include <QStringList>

#include <deque>
#include <functional>

namespace audrel::testsupport {

struct ShownMessage
{
    QString text;
    platform::MessageIcon icon;
    bool waited = true; // a message box that waited for its OK (not a notice)
};

class ScriptedDialogs final : public platform::Dialogs
{
public:
    std::vector<ShownMessage> messages;
    std::deque<bool> confirmAnswers; // default: OK
    std::deque<std::optional<QString>> inputAnswers; // default: Cancel
    std::deque<QString> saveAnswers; // default: Cancel
    // The filter a save dialog with several formats returns picked, by its
    // index in the dialog's list (default: the one it started on).
    std::deque<int> saveFilterAnswers;
    QStringList saveFilters; // the filter list each such dialog offered
    std::deque<QString> openAnswers; // default: Cancel
    std::deque<QStringList> openManyAnswers; // default: Cancel
    QString printToPdf; // empty: the printer dialog is cancelled
    QStringList confirmTexts;
    QStringList destroyingTexts; // the questions among them whose OK destroys data
    QStringList inputPrompts;
    QStringList saveSuggestions; // what each save dialog started on
    // Runs while a dialog that waits for the user is open, as the event loop
    // of a real modal box runs (a test can keep it open for a while).
    std::function<void()> whileOpen;

    void message(QWidget*, const QString& text, platform::MessageIcon icon, const QString&) override
    {
        messages.push_back({text, icon, true});
        waitForUser();
    }
    void notify(QWidget*, const QString& text, platform::MessageIcon icon, const QString&) override
    {
        messages.push_back({text, icon, false});
    }
    bool confirm(QWidget*, const QString& text, platform::MessageIcon, const QString&) override
    {
        confirmTexts << text;
        waitForUser();
        return pop(confirmAnswers, true);
    }
    bool confirmDestroying(QWidget* parent, const QString& text, platform::MessageIcon icon,
        const QString& title) override
    {
        destroyingTexts << text;
        return confirm(parent, text, icon, title);
    }
    std::optional<QString> input(
        QWidget*, const QString& prompt, const QString&, const QString&) override
    {
        inputPrompts << prompt;
        return pop(inputAnswers, std::optional<QString>());
    }
    using Dialogs::saveFileName;
    QString saveFileName(QWidget*, const QString&, const QString& suggested) override
    {
        saveSuggestions << suggested;
        waitForUser();
        return pop(saveAnswers, QString());
    }
    QString saveFileNameAndFilter(QWidget* parent, const QString& filter, const QString& suggested,
        QString* selectedFilter) override
    {
        saveFilters << filter;
        const QStringList offered = filter.split(QStringLiteral(";;"));
        const int pick = pop(saveFilterAnswers, -1);
        if (selectedFilter && pick >= 0 && pick < offered.size())
            *selectedFilter = offered.at(pick);
        return saveFileName(parent, filter, suggested);
    }
    QString openFileName(QWidget*, const QString&) override { return pop(openAnswers, QString()); }
    QStringList openFileNames(QWidget*, const QString&) override
    {
        return pop(openManyAnswers, QStringList());
    }
    bool choosePrinter(QWidget*, QPrinter& printer) override
    {
        if (printToPdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
        return true;
    }

private:
    void waitForUser()
    {
        if (whileOpen)
            whileOpen();
    }

    template<typename T> static T pop(std::deque<T>& queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace audrel::testsupport
