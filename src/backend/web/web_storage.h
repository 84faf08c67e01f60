#pragma once
// Where the book keeps its documents in the browser: a folder that IndexedDB keeps across
// reloads, shared by the book's tabs (js/web_storage.lib.js).
#include <string>

namespace web {

inline constexpr const char* kDocumentsDir = "/documents";

// The documents folder (kDocumentsDir). Its stored files are loaded before main() runs; when IndexedDB cannot be
// used it is a plain folder (one console line), lasting until the page closes.
std::string documentsDir();

}  // namespace web
