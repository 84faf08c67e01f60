#pragma once
// The child's takes of the verses in the documents folder (plan/recordings.h): every verse page
// in every language of the book.
#include "platform/system/documents.h"

namespace info {

bool anyTake(const plat::Documents& documents);
// Removes each that is there; the trace says which.
void deleteEveryTake(plat::Documents& documents);

}  // namespace info
