/*
 * Declares the call that saves pictures of the dashboard header.
 */
#pragma once

#include <QString>

class ReferenceServer;

// header-<class>-<scheme>.png in `folder`.
bool shootHeader(ReferenceServer& server, const QString& folder, const QString& scheme);
