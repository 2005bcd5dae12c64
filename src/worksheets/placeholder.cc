// The job flow and the page frame shared by the three kinds.
