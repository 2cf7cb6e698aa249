#ifndef KVX_CAD_RESOURCES_RRESOURCEFILES_H
#define KVX_CAD_RESOURCES_RRESOURCEFILES_H

#include <string>
#include <vector>

// The read-only files of the CAD core beside the program (stroke fonts, linetype files).
// Paths are UTF-8 with '/' separators.

/// The folder `subfolder` ("fonts", "linetypes/metric") of the program folder, ending in '/'.
std::string GetResourceFolder(const std::string& subfolder);

/// The names, without folder, of the files in `GetResourceFolder`(subfolder) whose extension
/// is `extension` (given with or without its leading '.'; compared regardless of case), sorted
/// by name. The empty list when the folder does not exist or holds no such file.
std::vector<std::string> ListResourceFiles(
    const std::string& subfolder, const std::string& extension);

/// The linetype folder: "linetypes/metric" when `metric`, else "linetypes/imperial".
std::string LinetypeFolder(bool metric);

/// `ListResourceFiles` of `LinetypeFolder`(metric) with the extension "lin".
std::vector<std::string> ListLinetypeFiles(bool metric);

#endif
