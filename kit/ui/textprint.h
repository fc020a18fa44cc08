#pragma once
// Printing plain text as the old text device did: each line after ten blanks,
// line under line, a new page when one is full. Without a printer on the
// system the pages go to a PDF file.

#include <QString>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;

namespace kit {

// True when the system has a printer; tests replace the check (an empty
// function restores it).
bool PrinterAvailable();
void SetPrinterCheck(std::function<bool()> available);

// The print dialog, then the lines with the status window's "Initializing
// printer ..." and its gauge. False when the user cancelled or printing
// failed (said through the prompter).
bool PrintTextLines(const QStringList& lines, const QString& docName);

// Lays the lines out on the device's pages, copies times; progress(i, n)
// after each line. Used by PrintTextLines; tests call it on a PDF writer.
void PaintTextPages(QPagedPaintDevice& device, const QStringList& lines, int copies,
                    const std::function<void(int done, int total)>& progress = {});

}  // namespace kit
