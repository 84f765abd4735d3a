// The program-wide records of the windows.
