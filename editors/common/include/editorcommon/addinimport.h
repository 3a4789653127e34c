// The add-in side of the import road that every organiser editor shares: which add-in
// the chooser's answer names, and what the add-in's automatic flag does to the store's
// automatic-import source afterwards.
#pragma once

class CAddInData;
class CStoreBase;

namespace px::family {

// Add-in n (counted from 1, as the chooser answers) of the store's import add-ins; null
// when there is no such add-in.
CAddInData* chosenAddIn(CStoreBase* store, int n);

// 1 when the add-in (by name) is the store's automatic-import source: the automatic flag
// the add-in is called with.
int isAutomaticSource(const CStoreBase* store, const CAddInData& addIn);

// After the add-in returned its automatic flag: 1 makes a copy of it the source (a copy
// the store refuses, as it already is the source, is freed); 0 removes it as the source
// only when it was the source, so a hand import from another add-in keeps the mode's
// source. True when the store's automatic-import list changed.
bool applyAutomaticChoice(CStoreBase* store, const CAddInData& addIn, int automatic);

}  // namespace px::family
