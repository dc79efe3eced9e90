#pragma once
// The gate between the data check and the files of a run: when the check
// found anything, the user decides whether the run goes on.
class CMxDataMng;

// The model's error list holds the findings of the check of the kind (1
// static, 2 dynamic, 3 eigenvalue, 4 pushover). Tells the user how many are
// fatal and how many are warnings; true when the run goes on.
bool ConfirmRunAfterCheck(CMxDataMng& model, int kind);
