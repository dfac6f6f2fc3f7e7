// Multi-grid solving.
#pragma once

// On compound boards the trial search runs only while this is 1.
extern int fukugotrialc;
// Pre-step of the three-by-three generator.
void aawclset();
int samuraikai(int level);
int samuraikensa();
int fukugokai(int level);
