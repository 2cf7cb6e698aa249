#ifndef KVX_REPORTS_PRINTINFO_H
#define KVX_REPORTS_PRINTINFO_H

/// The pages of one printing or preview run: the range the print dialog offers, the number
/// of pages the preview shows, and the page being printed (from 1).
struct PrintInfo {
    int minPage = 1;
    int maxPage = 1;
    int previewPages = 1;
    int currentPage = 1;
};

#endif
