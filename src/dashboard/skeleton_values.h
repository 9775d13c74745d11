#pragma once

#include "dashboard/header_value.h"

#include <QList>

// The sales header's key figures while the real ones load. Only ever drawn as bones: the texts and
// values just give the bars their lengths.
const QList<HeaderValue>& salesHeaderSkeletonValues();
