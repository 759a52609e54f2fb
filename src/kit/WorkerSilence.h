#pragma once

class QObject;

// Stops every API worker under `owner` for good: what they still wait for is dropped, and nothing they
// would report reaches anyone. A page or dialog that is leaving calls it, so that no late reply fills it,
// opens a box on it or sends a follow-up request.
void SilenceWorkers(QObject* owner);
