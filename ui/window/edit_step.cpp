#include "edit_step.h"

void EditStep::redo() {
    if (made_) {
        made_ = false;
        return;
    }
    apply_(edit_, false);
}
