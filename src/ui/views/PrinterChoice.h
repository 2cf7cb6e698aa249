#ifndef KVX_UI_VIEWS_PRINTERCHOICE_H
#define KVX_UI_VIEWS_PRINTERCHOICE_H

class QPrinter;
class QWidget;

/// Qt's print dialog as the pages run it. After a print into a PDF file the next print starts
/// there again, at the same file (Qt proposes the home folder's print.pdf every time); after a
/// print on a printer it starts from the printer the page gives.
namespace PrinterChoice {

/// Runs the print dialog over `printer` above `parent` for a document of `pages` pages, whose
/// range the dialog offers from the first to the last page; 0 for a document printed whole,
/// without a range. True when the person prints; the printer then holds the choice.
bool choose(QPrinter& printer, QWidget* parent, int pages);

} // namespace PrinterChoice

#endif
